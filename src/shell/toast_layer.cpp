// The toast: a message over the window for about two seconds, with its animation.
#include "shell/layer_host.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/element_layout.h"
#include "toolkit/ui_thread.h"
#include "toolkit/widgets.h"

#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {

const char *const kTipsLayer = "@layerTips:main";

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

// Runs the toast: the frames (10 ms apart), the hold (20 steps of 100 ms), then the close.
// Lives on the box, so a replaced toast's animation dies with its box.
class TipAnimation : public QObject
{
  public:
    // The box's geometry at this moment becomes its resting place, so the layer must be laid out
    // before.
    TipAnimation(QWidget *box, bool iconForm)
        : QObject(box), box_(box), iconForm_(iconForm), home_(box->geometry())
    {
        // The form without an icon starts late in its curve: frame 45 is t = 44/60, where the
        // factor is already about 1.02, so the box only swings a little around its place.
        frame_ = iconForm ? 1 : 45;
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(10);
        // Places the first frame at once; otherwise the box could be painted at rest before it
        // starts to move.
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
            // The same timer then drives the hold at its slower pace.
            if (frame_ > last)
                timer_.start(100);
            return;
        }
        if (++held_ < 20)
            return;
        // Nothing may use the members after the root is destroyed, since box and animation belong
        // to it.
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

// A swing around 1 that halves with every tenth of p. At p = 0 the sine is -1 and the result 0; at
// p = 1 the sine is 0 and the result 1.
float elasticEaseOut(float p)
{
    const float pi = 3.14159265f;
    return std::sin(-13.0f * pi / 2.0f * (p + 1.0f)) * std::pow(2.0f, -10.0f * p) + 1.0f;
}

// A growing swing around 0 up to p = 0.5, then a dying one around 1; both halves meet at 0.5. Past
// p = 1 it keeps settling, which the longer animation uses up to t = 79/60.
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
    // A new message replaces the one still showing instead of waiting for it.
    if (QWidget *old = elementByName(kTipsLayer))
        destroyElement(old);
    Element root;
    if (!loadViewSilently(layerHost(), root, QStringLiteral("layerTips.xml")))
        return;
    QWidget *box = childById(root, iconForm ? 1 : 2);
    if (!box)
        return;
    showElement(box, true);
    if (iconForm) {
        if (ElementLayout *layout = elementLayoutOf(root))
            layout->setAlignV(Qt::AlignTop);
        const QString file = iconFile(icon);
        // An unknown kind leaves the picture as the layout has it.
        if (!file.isEmpty())
            setPictureFile(childById(box, 1), file);
    }
    setElementText(childById(box, 2), message);
    setTopmost(root, true);
    // Must come before the animation is made, which reads the box's geometry once.
    layOutLayerNow(root);
    new TipAnimation(box, iconForm);
}
