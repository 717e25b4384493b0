// The loading layer: shown while a request runs, the one-request-at-a-time guard.
#include "shell/layer_host.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/element_layout.h"
#include "toolkit/idle_work.h"
#include "toolkit/paint_hold.h"
#include "toolkit/ui_thread.h"
#include "toolkit/widgets.h"

#include <QApplication>
#include <QMovie>
#include <QPointer>
#include <QTimer>

namespace {

const char *const kLoadLayer = "@layerLoad:main";

QPointer<QWidget> &focusBeforeLoading()
{
    static QPointer<QWidget> widget;
    return widget;
}

// The loading layer is made once per host and shown for every request, instead of its layout
// and its animation being made anew each time; hidden, it has no name and is no layer. It is
// made anew when the host or its layout file is another (or the file is gone).
struct KeptLoadLayer
{
    Element root;
    QString path;
};

KeptLoadLayer &keptLoadLayer()
{
    static KeptLoadLayer kept;
    return kept;
}

QMovie *loadAnimation(QWidget *root)
{
    auto *gif = qobject_cast<GifElement *>(childById(childById(root, 1), 1));
    return gif ? gif->movie() : nullptr;
}

// The kept layer shown again on top of its host, or a new one; nullptr when its layout cannot be
// loaded.
QWidget *showLoadLayer()
{
    QWidget *host = layerHost();
    KeptLoadLayer &kept = keptLoadLayer();
    const QString file = QStringLiteral("layerLoad.xml");
    const QString path = settings().viewsDir + file;
    if (isLive(kept.root) && kept.root->parentWidget() == host && kept.path == path &&
        fileExists(path)) {
        // Quiet from the start (see beginQuiet): showing it asks for no paint.
        kept.root->setUpdatesEnabled(false);
        // Newest in its host again, so that it lies over the layers shown since it last was.
        if (ElementLayout *layout = elementLayoutOf(host))
            layout->removeWidget(kept.root);
        addChildElement(host, kept.root);
        registerElementName(kept.root, QString::fromLatin1(kLoadLayer));
        kept.root->show();
        if (QMovie *movie = loadAnimation(kept.root))
            movie->setPaused(false);
        return kept.root;
    }
    closePage(kept.root);
    Element root;
    if (!loadViewSilently(host, root, file))
        return nullptr;
    if (QWidget *box = childById(root, 1))
        setGifFile(childById(box, 1), QStringLiteral("image/common/loadIcon.gif"));
    root->setFocusPolicy(Qt::StrongFocus);
    kept = {root, path};
    return root;
}

// A reply that comes within two frames of the request is shown in the same paint as what the
// click changed (a page opened, say), without the loading layer ever drawn in between: for that
// long the layer guards and catches input, but the window's paints are held and the layer makes no
// paint of its own. A reply later than that finds the layer drawn as ever.
constexpr int kQuietLoadingMs = 32;

struct QuietLoading
{
    Element layer;      // the layer while it is quiet
    bool drawn = false; // painted all the same (the window was uncovered meanwhile)
    int generation = 0;
};

QuietLoading &quietLoading()
{
    static QuietLoading quiet;
    return quiet;
}

// Notes a paint of the quiet layer: it can no longer go without one.
class QuietLayerWatch : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == quietLoading().layer)
            quietLoading().drawn = true;
        return false;
    }
};

// The layer is drawn from now on (or gone) and the window paints what changed.
void leaveQuiet()
{
    QuietLoading &quiet = quietLoading();
    QWidget *root = quiet.layer;
    quiet.layer = nullptr;
    ++quiet.generation;
    root->setUpdatesEnabled(true); // asks for its paint when it is still shown
    releasePaints(root->window());
}

void beginQuiet(QWidget *root)
{
    QuietLoading &quiet = quietLoading();
    static auto *watch = new QuietLayerWatch(qApp);
    root->installEventFilter(watch);
    root->setUpdatesEnabled(false);
    quiet.layer = root;
    quiet.drawn = false;
    holdPaints(root->window());
    const int generation = ++quiet.generation;
    QTimer::singleShot(kQuietLoadingMs, root, [generation] {
        // A reply already waiting goes first: it may end the request without the layer drawn.
        QMetaObject::invokeMethod(
            qApp,
            [generation] {
                if (quietLoading().generation == generation && quietLoading().layer)
                    leaveQuiet();
            },
            Qt::QueuedConnection);
    });
}

// The layer goes: one never drawn leaves nothing to paint over, so it goes without a paint of
// what lies under it.
void endQuiet(QWidget *root)
{
    QuietLoading &quiet = quietLoading();
    if (quiet.layer != root)
        return;
    if (!quiet.drawn)
        root->hide();
    leaveQuiet();
}

} // namespace

bool beginLoading()
{
    // Idle work (deleting a page that was left, building one ahead) waits while a request holds
    // the loading layer: its reply and the paint after it come first.
    static const bool holding = (holdIdleWorkWhile(isLoading), true);
    Q_UNUSED(holding);
    if (isLive(elementByName(kLoadLayer)))
        return false;
    QWidget *root = showLoadLayer();
    if (!root)
        return true;        // without its layout the guard cannot be shown, and blocks nothing
    setTopmost(root, true); // above the layers shown since it last was
    layOutLayerNow(root);
    if (root == keptLoadLayer().root)
        beginQuiet(root);
    // Typing goes nowhere while a request runs; the focus comes back when the layer goes.
    focusBeforeLoading() = QApplication::focusWidget();
    root->setFocus();
    return true;
}

void hideLoading()
{
    if (!onUiThread()) {
        postToUi([] { hideLoading(); });
        return;
    }
    if (QWidget *root = elementByName(kLoadLayer)) {
        const bool hadFocus = root->hasFocus();
        if (root == keptLoadLayer().root) {
            unregisterElementNames(root);
            endQuiet(root);
            root->hide();
            if (QMovie *movie = loadAnimation(root))
                movie->setPaused(true);
        } else {
            destroyElement(root);
        }
        if (hadFocus && isLive(focusBeforeLoading()))
            focusBeforeLoading()->setFocus();
    }
    focusBeforeLoading() = nullptr;
}

bool isLoading()
{
    return isLive(elementByName(kLoadLayer));
}
