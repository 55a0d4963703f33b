#include "widgets/grille.h"

#include <QEvent>
#include <QGridLayout>
#include <QWidget>

namespace {

const char* const propriete_cellule = "calvimo_cellule";

// Transparent holder of one placed widget: its margins are the widget's padding. When
// the cell is narrower than the widget and its padding, the padding gives way first and
// the widget stays centred.
class Cellule : public QWidget {
 public:
  Cellule(QWidget* parent, QWidget* enfant) : QWidget(parent), enfant_(enfant) {
    setAttribute(Qt::WA_NoSystemBackground);
    enfant_->setParent(this);
    enfant_->installEventFilter(this);
  }

  void regler(Marges marges, Qt::Alignment alignement) {
    marges_ = marges;
    alignement_ = alignement;
    updateGeometry();
    placer_enfant();
  }

  Marges marges() const { return marges_; }

  QSize sizeHint() const override { return voulu_enfant() + extra(); }
  // On an aligned axis the padding can give way; on a filled axis it cannot.
  QSize minimumSizeHint() const override {
    const QSize mini = minimum_enfant();
    return {mini.width() + ((alignement_ & Qt::AlignHorizontal_Mask) ? 0 : marges_.gauche + marges_.droite),
            mini.height() + ((alignement_ & Qt::AlignVertical_Mask) ? 0 : marges_.haut + marges_.bas)};
  }

 protected:
  void resizeEvent(QResizeEvent*) override { placer_enfant(); }
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (objet == enfant_ && evenement->type() == QEvent::LayoutRequest) {
      updateGeometry();
      placer_enfant();
    }
    return false;
  }

 private:
  QSize extra() const { return {marges_.gauche + marges_.droite, marges_.haut + marges_.bas}; }
  // Within the widget's own bounds, as a fixed-size widget asks no more than its size.
  QSize voulu_enfant() const {
    return enfant_->sizeHint().expandedTo(enfant_->minimumSize()).boundedTo(enfant_->maximumSize());
  }
  QSize minimum_enfant() const {
    return enfant_->minimumSizeHint().expandedTo(enfant_->minimumSize()).boundedTo(enfant_->maximumSize());
  }

  // One axis: position and length of the child within [0, total). `mode` is 0 to fill,
  // 1 to centre, 2 to hold to the start, 3 to hold to the end.
  static std::pair<int, int> axe(int total, int avant, int apres, int voulu, int mini, int mode) {
    const int place = std::max(0, total - avant - apres);
    if (mode == 0) return {avant, std::max(place, mini)};
    const int l = std::max(mini, std::min(voulu, place));
    if (l > place) return {(total - l) / 2, l};  // the padding gives way, the centre stays
    if (mode == 2) return {avant, l};
    if (mode == 3) return {avant + place - l, l};
    return {avant + (place - l) / 2, l};
  }

  void placer_enfant() {
    const QSize voulu = voulu_enfant();
    const QSize mini = minimum_enfant();
    const int mode_h = (alignement_ & Qt::AlignHCenter) ? 1
                       : (alignement_ & Qt::AlignLeft)  ? 2
                       : (alignement_ & Qt::AlignRight) ? 3
                                                        : 0;
    const int mode_v = (alignement_ & Qt::AlignVCenter)  ? 1
                       : (alignement_ & Qt::AlignTop)    ? 2
                       : (alignement_ & Qt::AlignBottom) ? 3
                                                         : 0;
    const auto [x, l] = axe(width(), marges_.gauche, marges_.droite, voulu.width(), mini.width(), mode_h);
    const auto [y, h] = axe(height(), marges_.haut, marges_.bas, voulu.height(), mini.height(), mode_v);
    enfant_->setGeometry(x, y, l, h);
  }

  QWidget* enfant_;
  Marges marges_;
  Qt::Alignment alignement_;
};

QWidget* cellule_existante(const QWidget* widget) {
  return widget->property(propriete_cellule).value<QWidget*>();
}

}  // namespace

QWidget* cellule_de(QWidget* widget) {
  QWidget* cellule = cellule_existante(widget);
  return cellule ? cellule : widget;
}

void placer_grille(QGridLayout* grille, QWidget* widget, int row, int col, Marges marges, Qt::Alignment alignement,
                   int rowspan, int colspan) {
  auto* cellule = static_cast<Cellule*>(cellule_existante(widget));
  if (!cellule) {
    // The holder is created at the first placement, so holders stack in placement order.
    cellule = new Cellule(grille->parentWidget(), widget);
    widget->setProperty(propriete_cellule, QVariant::fromValue(static_cast<QWidget*>(cellule)));
  }
  cellule->regler(marges, alignement);
  grille->removeWidget(cellule);
  grille->addWidget(cellule, row, col, rowspan, colspan);
  widget->show();
  cellule->show();
}

Marges marges_grille(const QWidget* widget) {
  const QWidget* cellule = cellule_existante(widget);
  return cellule ? static_cast<const Cellule*>(cellule)->marges() : Marges{};
}

void retirer_grille(QWidget* widget) {
  if (QWidget* cellule = cellule_existante(widget)) cellule->hide();
}

bool est_place(const QWidget* widget) {
  QWidget* cellule = cellule_existante(widget);
  return cellule && !cellule->isHidden();
}
