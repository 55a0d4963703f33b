/*
 * Keeps drawable items in creation order and paints them in that order, so later items cover
 * earlier ones. Each creation or change calls update() for a repaint, and a resize emits
 * redimensionne.
 */
#include "widgets/canevas.h"

#include <QPainter>

Canevas::Canevas(QWidget* parent) : QWidget(parent) {}

int Canevas::create_image(QPointF coin, const QImage& image) {
  // Identifiers start at 1 and are never reused, since delete_all does not reset the counter.
  Item item{prochain_id_++, Genre::image, coin, {}, image, {}, {}, {}, false};
  items_.push_back(item);
  update();
  return item.id;
}

int Canevas::create_text(QPointF coin, const QString& texte, const QFont& police, const QColor& couleur) {
  Item item{prochain_id_++, Genre::texte, coin, {}, {}, texte, police, couleur, false};
  items_.push_back(item);
  update();
  return item.id;
}

int Canevas::create_oval(QRectF boite, const QColor& couleur) {
  Item item{prochain_id_++, Genre::ovale, boite.topLeft(), boite, {}, {}, {}, couleur, false};
  items_.push_back(item);
  update();
  return item.id;
}

void Canevas::delete_all() {
  items_.clear();
  update();
}

// Linear search; the pointer is invalidated by the next creation, as push_back may reallocate.
Canevas::Item* Canevas::trouver(int id) {
  for (Item& item : items_)
    if (item.id == id) return &item;
  return nullptr;
}

const Canevas::Item* Canevas::item(int id) const {
  return const_cast<Canevas*>(this)->trouver(id);
}

void Canevas::set_text(int id, const QString& texte) {
  // An unknown identifier is ignored.
  if (Item* item = trouver(id)) {
    item->texte = texte;
    update();
  }
}

void Canevas::set_hidden(int id, bool cache) {
  if (Item* item = trouver(id)) {
    item->cache = cache;
    update();
  }
}

void Canevas::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  peintre.setRenderHint(QPainter::Antialiasing);
  for (const Item& item : items_) {
    // Hidden items keep their place in the stacking order.
    if (item.cache) continue;
    switch (item.genre) {
      case Genre::image:
        peintre.drawImage(item.position, item.image);
        break;
      case Genre::texte: {
        peintre.setFont(item.police);
        peintre.setPen(item.couleur);
        const QFontMetricsF mesure(item.police);
        // drawText takes the baseline: adding the ascent makes position the text's top-left
        // corner.
        peintre.drawText(item.position + QPointF(0, mesure.ascent()), item.texte);
        break;
      }
      case Genre::ovale:
        peintre.setPen(item.couleur);
        peintre.setBrush(item.couleur);
        peintre.drawEllipse(item.boite);
        break;
    }
  }
}

void Canevas::resizeEvent(QResizeEvent* evenement) {
  QWidget::resizeEvent(evenement);
  emit redimensionne();
}
