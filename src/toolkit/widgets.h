#pragma once
// Element kinds beyond panels: pictures, animated GIFs, scroll views; image loading relative
// to the views folder.
#include <QMovie>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

// shapePicture: draws its image centred, scaled down (never up) to fit, aspect kept.
class PictureElement : public QWidget
{
    Q_OBJECT
  public:
    explicit PictureElement(QWidget *parent = nullptr);
    void setImage(const QPixmap &pixmap);
    QPixmap image() const { return pixmap_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *) override;

  private:
    QPixmap pixmap_;
};

// shapeGif: plays an animated image in a loop, centred.
class GifElement : public QWidget
{
    Q_OBJECT
  public:
    explicit GifElement(QWidget *parent = nullptr);
    // Empty or unreadable file: shows nothing; returns false.
    bool setFile(const QString &path);
    QMovie *movie() const { return movie_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *) override;

  private:
    QPointer<QMovie> movie_;
};

// scrollViewUI: a scroll area whose content is a LayoutPanel (column layout, as tall as its
// children).
class ScrollViewElement : public QScrollArea
{
    Q_OBJECT
  public:
    explicit ScrollViewElement(QWidget *parent = nullptr);
};

// Resolves a path from a layout or the program ("image/common/okIcon.png", with / or \) against
// the views folder; absolute paths stay as they are.
QString resolveViewPath(const QString &path);
void setViewsDirectory(const QString &dir);
QString viewsDirectory();

// Loads an image file for a picture (resolved with resolveViewPath). A missing file leaves the
// picture empty and returns false.
bool setPictureFile(QWidget *picture, const QString &path);
bool setPicture(QWidget *picture, const QPixmap &pixmap);
bool setGifFile(QWidget *gif, const QString &path);
