#include "pages/cards/card_batch.h"

#include "pages/shared/software_filter.h"
#include "platform/field_rules.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "ui/combo_fill.h"
#include "ui/reply.h"
#include "ui/view_page.h"

#include <QPlainTextEdit>

namespace {

constexpr int kMostLines = 500;
const QString kMarker = QStringLiteral("----当前卡密格式不正确");

QPlainTextEdit *box(ViewPage &page, const QString &name)
{
    return qobject_cast<QPlainTextEdit *>(page.named(name));
}

bool wellFormed(const QString &line)
{
    return textFits(line, {.minBytes = 32, .maxBytes = 36});
}

// The keys of one outcome: entries between CR LFs; none for an empty text, and a CR LF at the
// very end adds none.
int entriesOf(const QString &group)
{
    if (group.isEmpty())
        return 0;
    const int count = int(group.count(QStringLiteral("\r\n"))) + 1;
    return group.endsWith(QStringLiteral("\r\n")) ? count - 1 : count;
}

// The report: each outcome group with its heading and count, then its keys one a line.
QString batchReport(const JsonDocument &reply)
{
    static const std::pair<const char *, const char *> groups[] = {
        {"data.not", "--------------------------【正常的卡密"},
        {"data.use", "--------------------------【使用的卡密"},
        {"data.lock", "--------------------------【锁定的卡密"},
        {"data.null", "--------------------------【不存在的卡密"},
    };
    QString report;
    bool first = true;
    for (const auto &[key, heading] : groups) {
        const QString keys = reply.getText(QString::fromUtf8(key));
        if (!first)
            report += u'\n';
        first = false;
        report += QString::fromUtf8(heading) + QString::number(entriesOf(keys)) +
                  QStringLiteral("个】--------------------------\n\n") +
                  QString(keys).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    return report;
}

void replied(ViewPage &page, const JsonDocument &reply)
{
    if (reply.getInt(QStringLiteral("data.type")) != 0)
        return;
    if (QPlainTextEdit *result = box(page, QStringLiteral("result")))
        result->setPlainText(batchReport(reply));
    showTips(reply.getText(QStringLiteral("msg")));
}

void query(ViewPage &page)
{
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("data.appid"), comboValue(page.named(QStringLiteral("software"))));
    body.setInt(QStringLiteral("data.type"), 0);
    if (body.getInt64(QStringLiteral("data.appid")) == 0) {
        showTips(QStringLiteral("请选择软件."));
        return;
    }
    QPlainTextEdit *input = box(page, QStringLiteral("cdkey"));
    // A pasted CR LF is one line feed.
    const QString text =
        input ? input->toPlainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
              : QString();
    if (text.isEmpty()) {
        showTips(QStringLiteral("请输入要查询的卡密,一行一个,最多可查询500张卡."));
        return;
    }
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast(); // a final line feed starts no line
    if (lines.isEmpty() || lines.size() > kMostLines) {
        showTips(QStringLiteral("卡密一行一个,最多可查询500张卡."));
        return;
    }

    // Empty lines are left out of the marked input and stay null elements of "data.info".
    QString marked;
    bool malformed = false;
    for (int k = 0; k < lines.size(); ++k) {
        const QString &line = lines[k];
        if (line.isEmpty())
            continue;
        marked += line;
        if (!wellFormed(line)) {
            malformed = true;
            if (!line.contains(QStringLiteral("----")))
                marked += kMarker;
        }
        marked += u'\n';
        body.setText(QStringLiteral("data.info[%1].cdkey").arg(k), line);
    }
    if (malformed) {
        input->setPlainText(marked);
        showTips(QStringLiteral("当前查询的卡密中有错误的卡,请检查."));
        return;
    }
    sendFor(page.element(), QStringLiteral("getAppCardBatch"), body,
            {.success = [&page](const JsonDocument &reply) { replied(page, reply); }});
}

void loaded(ViewPage &page)
{
    fillSoftwareChooser(page.named(QStringLiteral("software")), QStringLiteral("请选择软件"));
}

} // namespace

ViewPage &cardBatchPage()
{
    static ViewPage page({
        .layout = QStringLiteral("cardSlistBatch.xml"),
        .table = QStringLiteral("cardSlistBatch"),
        .scrollViews = {QStringLiteral("cdkey"), QStringLiteral("result")},
        .clicks = {QStringLiteral("search")},
        .clicked = [](ViewPage &page, const QString &, QWidget *) { query(page); },
        .loaded = loaded,
    });
    return page;
}
