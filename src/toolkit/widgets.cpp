/*
 * Draws pictures and animations centred in their widgets, sets up scroll views, and finds and
 * loads the image files behind them. A path is first resolved against the views folder, then
 * swapped for a higher-resolution file where one fits the screen, and loaded through the pixmap
 * cache. The ratio found on the way must be set on the loaded image, or it would be shown at a
 * multiple of its intended size. The views folder is shared state and has to be set before
 * relative paths are resolved.
 */
#include "toolkit/widgets.h"

#include "toolkit/element.h"
#include "toolkit/element_layout.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace {
// Undoes the mark after each polish of the area that sets it: the first (Qt polishes the
// viewport right after the area, and a widget's own filter runs before its style's polish) and
// every later one (followed by a style change event to the area).
class ViewportUnstyler : public QObject
{
  public:
    // The area is the parent, so the filter is destroyed with it. Both objects are watched because
    // the first polish that matters reaches the viewport, while later style changes are announced
    // to the area.
    explicit ViewportUnstyler(QAbstractScrollArea *area) : QObject(area), area_(area)
    {
        area->installEventFilter(this);
        area->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            area_->viewport()->setAttribute(Qt::WA_StyledBackground, false);
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

  private:
    QAbstractScrollArea *area_;
};

QString &viewsDir()
{
    static QString dir;
    return dir;
}
// True when drawing size source pixels into target device-independent pixels at the widget's
// pixel ratio enlarges them by a whole factor: then each pixel is repeated, which keeps edges
// sharp, where smoothing would blur them.
bool wholeEnlargement(QSize source, QSize target, qreal ratio)
{
    // Compares physical pixels. A 16 by 16 source drawn at 16 by 16 on a ratio of 2 gives 2 for
    // both axes and counts; a ratio of 1.5 does not, nor does a factor of 1. The small tolerance
    // absorbs floating-point error.
    const qreal fx = target.width() * ratio / source.width();
    const qreal fy = target.height() * ratio / source.height();
    return fx > 1.0 && std::abs(fx - std::round(fx)) < 1e-6 && std::abs(fy - fx) < 1e-6;
}
} // namespace

PictureElement::PictureElement(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
}

void PictureElement::setImage(const QPixmap &pixmap)
{
    pixmap_ = pixmap;
    // The size hint follows the image, so the layout has to be told as well as the painter.
    updateGeometry();
    update();
}

QSize PictureElement::sizeHint() const
{
    return pixmap_.isNull() ? QSize(0, 0) : pixmap_.deviceIndependentSize().toSize();
}

void PictureElement::paintEvent(QPaintEvent *)
{
    if (pixmap_.isNull())
        return;
    QPainter p(this);
    const QSize natural = pixmap_.deviceIndependentSize().toSize();
    QSize s = natural;
    // Only an image too large in at least one direction is scaled: 200 by 100 in a widget of 100
    // by 100 becomes 100 by 50, drawn 25 below the top.
    if (s.width() > width() || s.height() > height())
        s = natural.scaled(size(), Qt::KeepAspectRatio);
    // The source is given in raw pixels and the target in device-independent ones, as
    // wholeEnlargement expects.
    p.setRenderHint(QPainter::SmoothPixmapTransform,
                    !wholeEnlargement(pixmap_.size(), s, devicePixelRatioF()));
    const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawPixmap(target, pixmap_);
}

GifElement::GifElement(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
}

bool GifElement::setFile(const QString &path)
{
    // The old movie is destroyed once control returns to the event loop. The pointer is cleared
    // right away, so a repaint in between, or a failure below, shows nothing.
    if (movie_)
        movie_->deleteLater();
    movie_ = nullptr;
    update();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // The call also records the ratio of the chosen file, which the size hint and painting divide
    // by.
    auto *movie = new QMovie(fileForPixelRatio(path, &pixelRatio_), QByteArray(), this);
    if (!movie->isValid()) {
        delete movie;
        return false;
    }
    movie_ = movie;
    connect(movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    // Started before the geometry update, because the size hint is taken from the current frame.
    movie->start();
    updateGeometry();
    return true;
}

QSize GifElement::sizeHint() const
{
    // Frames come in raw pixels: a 64 by 64 frame of an "@2x" file asks for 32 by 32.
    return movie_ ? movie_->currentPixmap().size() / pixelRatio_ : QSize(0, 0);
}

void GifElement::paintEvent(QPaintEvent *)
{
    if (!movie_)
        return;
    QPixmap frame = movie_->currentPixmap();
    if (frame.isNull())
        return;
    // Set on this copy of the frame, so that its device-independent size below is the intended
    // one.
    frame.setDevicePixelRatio(pixelRatio_);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize s = frame.deviceIndependentSize().toSize();
    if (s.width() > width() || s.height() > height())
        s = s.scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), frame);
}

ScrollViewElement::ScrollViewElement(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new LayoutPanel;
    content->setObjectName(QStringLiteral("scrollContent"));
    // Takes ownership of the content, which was made without a parent. It must precede setScrolls,
    // which adjusts the content's layout as well as the scroll bars.
    setWidget(content);
    setScrolls(Qt::Horizontal | Qt::Vertical);
    keepViewportUnstyled(this);
}

void ScrollViewElement::setScrolls(Qt::Orientations along)
{
    auto policy = [along](Qt::Orientation o) {
        return along & o ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    };
    setHorizontalScrollBarPolicy(policy(Qt::Horizontal));
    setVerticalScrollBarPolicy(policy(Qt::Vertical));
    // The content keeps its preferred size only where the view scrolls to show all of it.
    if (auto *content = qobject_cast<LayoutPanel *>(widget()))
        content->elementLayout()->setMinimumIsPreferred(along);
}

void keepViewportUnstyled(QAbstractScrollArea *area)
{
    if (area)
        new ViewportUnstyler(area);
}

void setViewsDirectory(const QString &dir)
{
    viewsDir() = dir;
    // The theme names its images "views:image/...".
    QDir::setSearchPaths(QStringLiteral("views"), {dir});
}

QString viewsDirectory()
{
    return viewsDir();
}

// Separators are unified before the tests, so "image\a.png" resolves like "image/a.png". An empty
// path stays empty instead of turning into the folder itself, and ":/" resource paths are left
// alone.
QString resolveViewPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || QDir::isAbsolutePath(p) || p.startsWith(QLatin1String(":/")))
        return p;
    return QDir(viewsDir()).filePath(p);
}

QString fileForPixelRatio(const QString &resolved, int *ratio)
{
    if (ratio)
        *ratio = 1;
    // Rounding up makes a ratio of 1.5 try the "@2x" file. At a ratio of 1 the loop does not run
    // and the plain file is returned.
    const int most = int(std::ceil(qGuiApp ? qGuiApp->devicePixelRatio() : 1.0));
    const QFileInfo file(resolved);
    const QString suffix = file.suffix();
    const QString stem = suffix.isEmpty() ? resolved : resolved.chopped(suffix.size() + 1);
    for (int n = most; n >= 2; --n) {
        QString candidate = stem + QStringLiteral("@%1x").arg(n);
        if (!suffix.isEmpty())
            candidate += u'.' + suffix;
        if (QFileInfo::exists(candidate)) {
            if (ratio)
                *ratio = n;
            return candidate;
        }
    }
    return resolved;
}

bool loadPixmapFile(QPixmap &pixmap, const QString &file)
{
    // The key is the path alone; the cached pixmap carries no ratio from its file name, and
    // callers set that on their own copy.
    const QString key = QStringLiteral("file:") + file;
    if (QPixmapCache::find(key, &pixmap))
        return true;
    const QFileInfo info(file);
    if (!info.isFile())
        return false;
    QImageReader reader(file, info.suffix().toLatin1());
    // With detection off the reader uses only the format named by the suffix. If that fails, the
    // load below reads the file again with detection.
    reader.setAutoDetectImageFormat(false);
    if (QImage image = reader.read(); !image.isNull())
        pixmap = QPixmap::fromImage(std::move(image));
    else if (!pixmap.load(file))
        return false;
    QPixmapCache::insert(key, pixmap);
    return true;
}

QIcon iconFromFile(const QString &file)
{
    QIcon icon;
    QPixmap pixmap;
    if (loadPixmapFile(pixmap, file))
        icon.addPixmap(pixmap);
    int ratio = 1;
    const QString larger = fileForPixelRatio(file, &ratio);
    // The pixmap can be reused, since the icon already holds its own copy of the plain one. A
    // ratio of 1 means the larger file is the same file and would be added twice.
    if (ratio > 1 && loadPixmapFile(pixmap, larger)) {
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap);
    }
    return icon;
}

bool setPictureFile(QWidget *picture, const QString &path)
{
    QPixmap pixmap;
    const QString resolved = resolveViewPath(path);
    int ratio = 1;
    const bool ok =
        !resolved.isEmpty() && loadPixmapFile(pixmap, fileForPixelRatio(resolved, &ratio));
    pixmap.setDevicePixelRatio(ratio);
    setPicture(picture, ok ? pixmap : QPixmap());
    // Reports whether the file was loaded, independently of what setPicture returns.
    return ok;
}

bool setPicture(QWidget *picture, const QPixmap &pixmap)
{
    if (!isLive(picture))
        return false;
    if (auto *p = qobject_cast<PictureElement *>(picture)) {
        p->setImage(pixmap);
        return true;
    }
    // A plain label serves as a picture too; any other kind of widget is left untouched and gives
    // false.
    if (auto *label = qobject_cast<QLabel *>(picture)) {
        label->setPixmap(pixmap);
        return true;
    }
    return false;
}

bool setGifFile(QWidget *gif, const QString &path)
{
    auto *g = qobject_cast<GifElement *>(gif);
    if (!isLive(g))
        return false;
    return g->setFile(resolveViewPath(path));
}
