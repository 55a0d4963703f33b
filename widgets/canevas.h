#pragma once
// A small drawing canvas with items (pictures, texts, ovals), addressed by identifier;
// the status strip draws on it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QWidget>
#include <vector>

class Canevas : public QWidget {
  Q_OBJECT
 public:
  enum class Genre { image, texte, ovale };
  struct Item {
    int id;
    Genre genre;
    QPointF position;  // top-left corner (image, text)
    QRectF boite;      // oval bounding box
    QImage image;
    QString texte;
    QFont police;
    QColor couleur;
    bool cache = false;
  };

  explicit Canevas(QWidget* parent = nullptr);

  int create_image(QPointF coin, const QImage& image);
  int create_text(QPointF coin, const QString& texte, const QFont& police, const QColor& couleur);
  int create_oval(QRectF boite, const QColor& couleur);
  void delete_all();
  void set_text(int id, const QString& texte);
  void set_hidden(int id, bool cache);
  const Item* item(int id) const;
  const std::vector<Item>& items() const { return items_; }

 signals:
  void redimensionne();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  Item* trouver(int id);
  std::vector<Item> items_;
  int prochain_id_ = 1;
};
