#include "pages/cards/card_batch.h"

#include "pages/shared/software_filter.h"
#include "platform/field_rules.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "ui/combo_fill.h"
#include "ui/reply.h"
#include "ui/view_page.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMostLines = 500;
const QString kMarker = u"----当前卡密格式不正确"_s;

// Null when the name is missing or is not a plain text edit, so callers test the pointer.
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
    const int count = int(group.count(u"\r\n"_s)) + 1;
    return group.endsWith(u"\r\n"_s) ? count - 1 : count;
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
                  u"个】--------------------------\n\n"_s +
                  QString(keys).replace(u"\r\n"_s, u"\n"_s);
    }
    return report;
}

void replied(ViewPage &page, const JsonDocument &reply)
{
    if (reply.getInt(u"data.type"_s) != 0)
        return;
    if (QPlainTextEdit *result = box(page, u"result"_s))
        result->setPlainText(batchReport(reply));
    showTips(reply.getText(u"msg"_s));
}

void query(ViewPage &page)
{
    JsonDocument body = newSessionBody();
    body.setInt64(u"data.appid"_s, comboValue(page.named(u"software"_s)));
    body.setInt(u"data.type"_s, 0);
    if (body.getInt64(u"data.appid"_s) == 0) {
        showTips(u"请选择软件."_s);
        return;
    }
    QPlainTextEdit *input = box(page, u"cdkey"_s);
    // A pasted CR LF is one line feed.
    const QString text = input ? input->toPlainText().replace(u"\r\n"_s, u"\n"_s) : QString();
    if (text.isEmpty()) {
        showTips(u"请输入要查询的卡密,一行一个,最多可查询500张卡."_s);
        return;
    }
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast(); // a final line feed starts no line
    if (lines.isEmpty() || lines.size() > kMostLines) {
        showTips(u"卡密一行一个,最多可查询500张卡."_s);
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
            if (!line.contains(u"----"_s))
                marked += kMarker;
        }
        marked += u'\n';
        body.setText(u"data.info[%1].cdkey"_s.arg(k), line);
    }
    if (malformed) {
        input->setPlainText(marked);
        showTips(u"当前查询的卡密中有错误的卡,请检查."_s);
        return;
    }
    sendFor(page.element(), u"getAppCardBatch"_s, body,
            {.success = [&page](const JsonDocument &reply) { replied(page, reply); }});
}

void loaded(ViewPage &page)
{
    fillSoftwareChooser(page.named(u"software"_s), u"请选择软件"_s);
}

} // namespace

ViewPage &cardBatchPage()
{
    static ViewPage page({
        .table = u"cardSlistBatch"_s,
        .scrollViews = {u"cdkey"_s, u"result"_s},
        .clicks = {u"search"_s},
        .clicked = [](ViewPage &page, const QString &, QWidget *) { query(page); },
        .loaded = loaded,
    });
    return page;
}
