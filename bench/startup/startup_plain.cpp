// The floor of the start-up benchmark: the login window's widgets (header, card, texts, edits,
// buttons) in plain Qt with the theme's fonts and no style sheet. At the first paint it reports as
// the other two programs do.
#include "first_paint_report.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The size is in pixels, not points, so the text keeps its size whatever the screen's logical DPI.
QFont themeFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Hands back the same pointer with its own type, so a widget can be created, styled and added to a
// layout in one expression.
template <typename W> W *withFont(W *w, const QFont &f)
{
    w->setFont(f);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(themeFont(13));
    bench::FirstPaintReport report;
    // Must be in place before show(), or the first paint could pass unreported.
    app.installEventFilter(&report);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *header = new QHBoxLayout;
    header->addWidget(
        withFont(new QLabel(QStringLiteral("代理商后台管理系统")), themeFont(16, true)));
    header->addStretch();
    header->addWidget(new QPushButton(QStringLiteral("菜单")));
    column->addLayout(header);
    // Has no parent yet; column->addWidget(card) below makes the window its owner.
    auto *card = new QWidget;
    card->setFixedWidth(380);
    auto *form = new QVBoxLayout(card);
    form->addWidget(withFont(new QLabel(QStringLiteral("代理商登录")), themeFont(22, true)));
    form->addWidget(new QLabel(QStringLiteral("欢迎回来,请使用代理商账号登录")));
    // The hints are plain char pointers, so they are decoded at run time; QStringLiteral takes
    // only literals.
    for (const char *hint : {"用户名", "密码"}) {
        auto *edit = new QLineEdit;
        edit->setPlaceholderText(QString::fromUtf8(hint));
        form->addWidget(edit);
    }
    auto *codeRow = new QHBoxLayout;
    auto *code = new QLineEdit;
    code->setPlaceholderText(QStringLiteral("验证码"));
    codeRow->addWidget(code);
    codeRow->addWidget(new QLabel);
    codeRow->addWidget(new QPushButton(QStringLiteral("换一张")));
    form->addLayout(codeRow);
    form->addWidget(new QCheckBox(QStringLiteral("记住密码")));
    form->addWidget(withFont(new QPushButton(QStringLiteral("登录")), themeFont(13, true)));
    // Equal stretches above and below centre the card vertically; AlignCenter leaves about (1280 -
    // 380) / 2 = 450 pixels on either side.
    column->addStretch();
    column->addWidget(card, 0, Qt::AlignCenter);
    column->addStretch();
    window.resize(1280, 800);
    window.show();
    // The report's queued call runs in this loop and ends the process with _exit(0), so after a
    // paint no destructors run.
    return QApplication::exec();
}
