#pragma once
// Element kinds beyond panels: pictures, animated GIFs, scroll views; image loading relative
// to the views folder.
#include <QAbstractScrollArea>
#include <QIcon>
#include <QMovie>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

// shapePicture: draws its image centred, scaled down (never up) to fit, aspect kept. The
// image's size is its device-independent size (an "@2x" file is half its pixels); enlarged on
// the screen by a whole factor (a 1x image on a 2x screen), its pixels are repeated rather than
// blurred.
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

// shapeGif: plays an animated image in a loop, centred; on a screen with a pixel ratio of 2 or
// more it plays "<name>@2x.<ext>" instead when that file exists.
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
    int pixelRatio_ = 1; // of the file played
};

// scrollViewUI: a scroll area whose content is a LayoutPanel (column layout, as tall as its
// children). Along an axis it does not scroll, the content is as wide (or tall) as the viewport,
// whatever its children would like: what lies beyond could never be reached.
class ScrollViewElement : public QScrollArea
{
    Q_OBJECT
    // Declared for the reason ListBoxElement declares it: every element inside is styled.
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet)
  public:
    explicit ScrollViewElement(QWidget *parent = nullptr);
    // The axes the view scrolls along (both unless told), a bar shown there when needed.
    void setScrolls(Qt::Orientations along);
};

// Keeps the area's viewport from asking the theme for its own look. Qt's style sheets move a
// scroll area's background off its viewport and mark the viewport as styled, although a viewport
// takes no rules of its own; painting it then leaves an entry in Qt's rule cache that is never
// removed when the viewport dies (one per scroll area shown, for as long as the program runs).
// The area paints that background beneath the viewport anyway. Call once, on construction.
void keepViewportUnstyled(QAbstractScrollArea *area);

// Resolves a path from a layout or the program ("image/common/okIcon.png", with / or \) against
// the views folder; absolute paths stay as they are.
QString resolveViewPath(const QString &path);
void setViewsDirectory(const QString &dir);
QString viewsDirectory();

// The file to load for the screens' pixel ratio: "<name>@<n>x.<ext>" beside the file for the
// largest whole ratio n (2 or more, up to the screens' ratio rounded up) that has one, else the
// file itself; *ratio is n or 1. Qt looks for these files itself only for icons and the
// theme's images, not for pictures loaded with QPixmap::load.
QString fileForPixelRatio(const QString &resolved, int *ratio = nullptr);
// Reads an image file as QPixmap::load does (decoded pictures are kept in QPixmapCache), taking
// the format its suffix names first: Qt's detection asks every image plugin whether it reads the
// format, which loads them all with their libraries even for a PNG. A file whose content does
// not match its suffix is still read by detection.
bool loadPixmapFile(QPixmap &pixmap, const QString &file);
// The icon QIcon(file) makes (the file and its "@<n>x" file for the screens' pixel ratio), read
// with loadPixmapFile.
QIcon iconFromFile(const QString &file);
// Loads an image file for a picture (resolved with resolveViewPath; the "@2x" file on a HiDPI
// screen). A missing file leaves the picture empty and returns false.
bool setPictureFile(QWidget *picture, const QString &path);
bool setPicture(QWidget *picture, const QPixmap &pixmap);
bool setGifFile(QWidget *gif, const QString &path);
