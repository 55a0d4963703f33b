/*
 * Cuts the curves' pixel geometry to a rectangle and builds the shapes a round pen covers.
 * couper_chemin runs couper over each pair of consecutive points and turns the kept parts into
 * stretches, and sur_bord places each moved end on the edge it crossed. couper_polygone clips a
 * polygon against the four edges one after another, each pass feeding the next. bande and disque
 * give the pen's rectangle along a segment and its disc around a point. No state is shared between
 * calls.
 */
#include "chart/geometrie_courbe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Where the segment a-b meets the line x = v (`axe` 0) or y = v (`axe` 1), reckoned from
// the end nearer to that line: a far end (a value of 1e300 on a narrow range) then costs
// the point no precision, as reckoning from it would.
QPointF sur_bord(QPointF a, QPointF b, int axe, double v) {
  auto c = [axe](const QPointF& p) { return axe == 0 ? p.x() : p.y(); };
  auto o = [axe](const QPointF& p) { return axe == 0 ? p.y() : p.x(); };
  // After the swap, `a` is the nearer end: for a=(0,0), b=(10,20), axe 0 and v=5, s is 0.5 and the
  // point is (5,10).
  if (std::abs(c(b) - v) < std::abs(c(a) - v)) std::swap(a, b);
  const double s = (v - c(a)) / (c(b) - c(a));
  const double autre = o(a) + s * (o(b) - o(a));
  return axe == 0 ? QPointF(v, autre) : QPointF(autre, v);
}

}  // namespace

bool couper(QPointF& a, QPointF& b, const QRectF& r, bool& debut_coupe, bool& fin_coupe) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // For edge i (left, right, top, bottom), p is how the segment moves across that edge and q how
  // far `a` lies inside it. Where p is negative the segment enters through that edge; where it is
  // positive the segment leaves through it.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  const double bords[4] = {r.left(), r.right(), r.top(), r.bottom()};
  double t0 = 0, t1 = 1;
  int bord0 = -1, bord1 = -1;  // the edges the kept part starts and ends on
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: the segment is wholly outside when `a` is outside it, and a NaN q
    // fails the test as well, since it is written as !(q >= 0).
    if (p[i] == 0) {
      if (!(q[i] >= 0)) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      // Here the entry would come after the exit, so nothing is inside. Only a strict rise of t0
      // above 0 marks the start as cut, so an end lying exactly on an edge stays uncut.
      if (t > t1) return false;
      if (t > t0) {
        t0 = t;
        bord0 = i;
      }
    } else {
      if (t < t0) return false;
      if (t < t1) {
        t1 = t;
        bord1 = i;
      }
    }
  }
  // The ends as given are kept because b is replaced first, while a's new point must still be
  // reckoned from the whole segment. For a=(-5,5), b=(5,5) and r from (0,0) to (10,10), the left
  // edge gives t0=0.5, so a becomes (0,5) and b stays.
  const QPointF depart = a, arrivee = b;
  debut_coupe = bord0 >= 0;
  fin_coupe = bord1 >= 0;
  // The cut ends lie on their edge exactly, and within the rectangle whatever the
  // rounding.
  auto borner = [&](const QPointF& m) {
    return QPointF(std::clamp(m.x(), r.left(), r.right()), std::clamp(m.y(), r.top(), r.bottom()));
  };
  // bord / 2 maps edges 0 and 1 to the x axis and edges 2 and 3 to the y axis, as sur_bord
  // expects.
  if (fin_coupe) b = borner(sur_bord(depart, arrivee, bord1 / 2, bords[bord1]));
  if (debut_coupe) a = borner(sur_bord(depart, arrivee, bord0 / 2, bords[bord0]));
  return true;
}

double borne(double v) {
  // An infinite value becomes ±1e300, while a NaN passes through std::clamp unchanged and is then
  // caught by couper_chemin as a break.
  return std::clamp(v, -1e300, 1e300);
}

void couper_chemin(const std::vector<QPointF>& points, const QRectF& cadre, Chemin& chemin) {
  chemin.points.clear();
  chemin.debuts.clear();
  bool ouvert = false;  // the last point kept is the previous point itself
  for (size_t i = 1; i < points.size(); ++i) {
    QPointF a = points[i - 1], b = points[i];
    bool debut_coupe = false, fin_coupe = false;
    // A NaN in any of the four coordinates makes the sum NaN, so one test catches each of them.
    if (std::isnan(a.x() + a.y() + b.x() + b.y()) || !couper(a, b, cadre, debut_coupe, fin_coupe)) {
      ouvert = false;
      continue;
    }
    // A new stretch starts after a break or where the segment enters the frame; otherwise b
    // extends the stretch that a already ends. With P0 inside, P1 outside and P2 inside, the path
    // holds P0 and the exit point, then a second stretch from the entry point to P2.
    if (!ouvert || debut_coupe) {
      chemin.debuts.push_back(chemin.points.size());
      chemin.points.push_back(a);
    }
    chemin.points.push_back(b);
    // An exit through an edge closes the stretch, so the next kept segment starts a new one.
    ouvert = !fin_coupe;
  }
}

QPolygonF couper_polygone(const QPolygonF& polygone, const QRectF& r) {
  QPolygonF entree = polygone, sortie;
  for (int bord = 0; bord < 4; ++bord) {
    auto dedans = [&](const QPointF& p) {
      switch (bord) {
        case 0:
          return p.x() >= r.left();
        case 1:
          return p.x() <= r.right();
        case 2:
          return p.y() >= r.top();
        default:
          return p.y() <= r.bottom();
      }
    };
    auto croisement = [&](const QPointF& a, const QPointF& b) {
      double t;
      switch (bord) {
        case 0:
          t = (r.left() - a.x()) / (b.x() - a.x());
          break;
        case 1:
          t = (r.right() - a.x()) / (b.x() - a.x());
          break;
        case 2:
          t = (r.top() - a.y()) / (b.y() - a.y());
          break;
        default:
          t = (r.bottom() - a.y()) / (b.y() - a.y());
          break;
      }
      return a + (b - a) * t;
    };
    sortie.clear();
    for (int i = 0; i < entree.size(); ++i) {
      const QPointF& courant = entree[i];
      // The wrap to the last vertex closes the polygon; an empty input never enters this loop.
      const QPointF& precedent = entree[(i + entree.size() - 1) % entree.size()];
      // Points on the edge count as inside. A crossing is added only where the side changes, so
      // croisement always divides by the difference of two points on opposite sides, which is
      // never zero.
      if (dedans(courant)) {
        if (!dedans(precedent)) sortie << croisement(precedent, courant);
        sortie << courant;
      } else if (dedans(precedent)) {
        sortie << croisement(precedent, courant);
      }
    }
    std::swap(entree, sortie);
    // Once nothing is left inside an edge, the result is empty and the remaining edges are
    // skipped.
    if (entree.isEmpty()) break;
  }
  return entree;
}

QPolygonF bande(const QPointF& a, const QPointF& b, double h) {
  const QPointF d = b - a;
  const double longueur = std::hypot(d.x(), d.y());
  // A zero-length segment has no direction, so it gives no band.
  if (longueur == 0) return {};
  // The normal has length h: for a=(0,0), b=(4,0) and h=1 it is (0,1), which gives the corners
  // (0,1), (4,1), (4,-1) and (0,-1).
  const QPointF n(-d.y() / longueur * h, d.x() / longueur * h);
  return QPolygonF({a + n, b + n, b - n, a - n});
}

QPolygonF disque(const QPointF& c, double h) {
  // 32 vertices, 11.25 degrees apart, each on the circle of radius h.
  constexpr int pas = 32;
  QPolygonF p;
  p.reserve(pas);
  for (int i = 0; i < pas; ++i) {
    const double t = 2 * std::numbers::pi * i / pas;
    p << c + QPointF(h * std::cos(t), h * std::sin(t));
  }
  return p;
}
