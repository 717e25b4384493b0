#include "shell/layers.h"

#include "platform/gbk_text.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/element_layout.h"
#include "toolkit/events.h"
#include "toolkit/idle_work.h"
#include "toolkit/paint_hold.h"
#include "toolkit/ui_thread.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMovie>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {

const char *const kTipsLayer = "@layerTips:main";
const char *const kLoadLayer = "@layerLoad:main";
const char *const kSureLayer = "@layerSure:main";

QPointer<QWidget> &focusBeforeLoading()
{
    static QPointer<QWidget> widget;
    return widget;
}

QWidget *body()
{
    return elementByName(QStringLiteral("@main:body"));
}

QString iconFile(int kind)
{
    switch (kind) {
    case TipOk:
        return QStringLiteral("image/common/okIcon.png");
    case TipError:
        return QStringLiteral("image/common/errorIcon.png");
    case TipWarn:
        return QStringLiteral("image/common/warnIcon.png");
    case TipTips:
        return QStringLiteral("image/common/tipsIcon.png");
    default:
        return {};
    }
}

// Lays the host and the layer out now so that the box has its final place.
void layOutNow(QWidget *root)
{
    if (QWidget *host = root->parentWidget())
        if (QLayout *l = host->layout())
            l->activate();
    flushLayouts();
}

// Runs the toast: the frames (10 ms apart), the hold (20 steps of 100 ms), then the close.
// Lives on the box, so a replaced toast's animation dies with its box.
class TipAnimation : public QObject
{
  public:
    TipAnimation(QWidget *box, bool iconForm)
        : QObject(box), box_(box), iconForm_(iconForm), home_(box->geometry())
    {
        frame_ = iconForm ? 1 : 45;
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(10);
        tick();
    }

  private:
    void tick()
    {
        if (!isLive(box_)) {
            timer_.stop();
            return;
        }
        const int last = iconForm_ ? 60 : 80;
        if (frame_ <= last) {
            const float t = float(frame_ - 1) / 60.0f;
            if (iconForm_)
                box_->move(home_.left(), int(elasticEaseOut(t) * float(home_.top())));
            else
                box_->move(int(elasticEaseInOut(t) * float(home_.left())), home_.top());
            ++frame_;
            if (frame_ > last)
                timer_.start(100);
            return;
        }
        if (++held_ < 20)
            return;
        timer_.stop();
        if (QWidget *root = box_->parentWidget(); isLive(root))
            destroyElement(root);
    }

    QPointer<QWidget> box_;
    bool iconForm_;
    QRect home_;
    int frame_ = 0;
    int held_ = 0;
    QTimer timer_;
};

} // namespace

float elasticEaseOut(float p)
{
    const float pi = 3.14159265f;
    return std::sin(-13.0f * pi / 2.0f * (p + 1.0f)) * std::pow(2.0f, -10.0f * p) + 1.0f;
}

float elasticEaseInOut(float p)
{
    const float pi = 3.14159265f;
    const float q = 2.0f * p;
    if (p < 0.5f)
        return 0.5f * std::sin(13.0f * pi / 2.0f * q) * std::pow(2.0f, 10.0f * (q - 1.0f));
    const float r = q - 1.0f;
    return 0.5f * (std::sin(-13.0f * pi / 2.0f * (r + 1.0f)) * std::pow(2.0f, -10.0f * r) + 2.0f);
}

void showTips(const QString &message, int icon, bool iconForm)
{
    if (!onUiThread()) {
        postToUi([message, icon, iconForm] { showTips(message, icon, iconForm); });
        return;
    }
    if (QWidget *old = elementByName(kTipsLayer))
        destroyElement(old);
    Element root;
    if (!loadViewSilently(body(), root, QStringLiteral("layerTips.xml")))
        return;
    QWidget *box = childById(root, iconForm ? 1 : 2);
    if (!box)
        return;
    showElement(box, true);
    if (iconForm) {
        if (ElementLayout *layout = elementLayoutOf(root))
            layout->setAlignV(Qt::AlignTop);
        const QString file = iconFile(icon);
        if (!file.isEmpty())
            setPictureFile(childById(box, 1), file);
    }
    setElementText(childById(box, 2), message);
    setTopmost(root, true);
    layOutNow(root);
    new TipAnimation(box, iconForm);
}

namespace {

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
    QWidget *host = body();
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
    layOutNow(root);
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

bool ask(const QString &question, QWidget *owner, std::function<void()> yes, bool hideCancel)
{
    if (isLive(elementByName(kSureLayer)))
        return false;
    Element root;
    if (!loadViewSilently(body(), root, QStringLiteral("layerSure.xml")))
        return false;
    setTopmost(root, true);
    QWidget *msg = elementByName(QStringLiteral("@layerSure:msg"));
    setElementText(msg, question);

    // Whatever answers first closes the layer; yes runs after the layer is gone, so that a second
    // question can take its place.
    const Element owned(owner);
    const bool hasOwner = owner != nullptr;
    auto answer = [root, owned, hasOwner, yes = std::move(yes)](bool accepted) {
        if (!isLive(root))
            return;
        destroyElement(root);
        if (accepted && yes && (!hasOwner || isLive(owned)))
            yes();
    };
    QWidget *ok = elementByName(QStringLiteral("@layerSure:oper"));
    QWidget *cancel = elementByName(QStringLiteral("@layerSure:cancel"));
    registerEvent(elementByName(QStringLiteral("@layerSure:out")), Event::Click,
                  [answer] { answer(false); });
    registerEvent(cancel, Event::Click, [answer] { answer(false); });
    registerEvent(ok, Event::Click, [answer] { answer(true); });
    if (hideCancel)
        showElement(cancel, false);
    // Keyboard: Enter answers yes, Escape no (the shortcuts die with the layer).
    for (QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, root, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, root, [answer] { answer(true); });
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), root, nullptr, nullptr,
                                 Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, root, [answer] { answer(false); });
    if (gbkByteLength(question) < 20)
        setLayoutWidth(msg, QStringLiteral("200"));
    layOutNow(root);
    if (isLive(ok))
        ok->setFocus();
    return true;
}

bool askTwice(const QString &first, const QString &second, QWidget *owner,
              std::function<void()> yes)
{
    const Element owned(owner);
    return ask(first, owner, [second, owned, yes = std::move(yes)] { ask(second, owned, yes); });
}

QWidget *confirmLayer()
{
    QWidget *root = elementByName(kSureLayer);
    return isLive(root) ? root : nullptr;
}
