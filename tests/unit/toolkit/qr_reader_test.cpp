// Reading payment QR codes from pictures: every format the open-file dialog offers, several
// symbols, and each failure with the text the agent would be told.
#include "support/qr_pictures.h"
#include "toolkit/qr_reader.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

const QString kAlipay = QStringLiteral("https://qr.alipay.com/fkx19873wjzf4gk5lbqvf0");
const QString kWechat = QStringLiteral("wxp://f2f0Zp2bNx4HnfRpV7kQhT9aM3LcWq8YuEs");

} // namespace

class QrReaderTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

  private slots:
    void decodesEachPictureOrSaysWhy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<QString>("text");
        const QString d = dir.path();
        QTest::newRow("Alipay, PNG")
            << savePicture(d, "alipay.png", qrPicture(kAlipay)) << true << kAlipay;
        QTest::newRow("Alipay, JPEG")
            << savePicture(d, "alipay.jpg", qrPicture(kAlipay)) << true << kAlipay;
        QTest::newRow("WeChat, BMP")
            << savePicture(d, "wechat.bmp", qrPicture(kWechat)) << true << kWechat;
        QTest::newRow("two side by side: the second")
            << savePicture(d, "two.png", sideBySide(qrPicture(kAlipay), qrPicture(kWechat))) << true
            << kWechat;
        QTest::newRow("blank picture") << savePicture(d, "blank.png", blankPicture()) << false
                                       << QString::fromUtf8(QrReader::kNoSymbol);
        QTest::newRow("text named .png") << saveTextFile(d, "note.png", "not a picture at all\n")
                                         << false << QString::fromUtf8(QrReader::kUnknownFormat);
        QTest::newRow("missing file")
            << dir.filePath("gone.png") << false << QString::fromUtf8(QrReader::kFileMissing);
    }

    void decodesEachPictureOrSaysWhy()
    {
        QFETCH(QString, path);
        QFETCH(bool, decoded);
        QFETCH(QString, text);
        QVERIFY(!path.isEmpty());
        QString out;
        QCOMPARE(QrReader::decodeFile(path, out), decoded);
        QCOMPARE(out, text);
    }

    // The decoder is a module opened at the first picture read: without it (gone, or a damaged
    // file in its place) every picture fails with a text that says why.
    void saysSoWithoutItsDecodingModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("module missing") << dir.filePath("liborvandel_qr_decoder_gone.so");
        QTest::newRow("module damaged")
            << saveTextFile(dir.path(), "liborvandel_qr_decoder_damaged.so", "not a library\n");
    }

    void saysSoWithoutItsDecodingModule()
    {
        QFETCH(QString, module);
        const QString picture = savePicture(dir.path(), "module.png", qrPicture(kAlipay));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("could not be loaded, no QR code can be read"));
        QString out;
        QVERIFY(!QrReader::decodeFile(picture, out, module));
        QCOMPARE(out, QString::fromUtf8(QrReader::kNoDecoder));
        // The module beside the program still reads the same picture.
        QVERIFY(QrReader::decodeFile(picture, out));
        QCOMPARE(out, kAlipay);
    }

    void symbolsAreReadTopToBottomThenLeftToRight()
    {
        // Upper row: A B; lower row: C. C is last in reading order although it lies leftmost.
        const QImage a = qrPicture("A-upper-left"), b = qrPicture("B-upper-right");
        const QImage c = qrPicture("C-lower-left");
        QImage sheet(a.width() * 2, a.height() * 2, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.drawImage(0, 0, a);
        painter.drawImage(a.width(), 0, b);
        painter.drawImage(0, a.height(), c);
        painter.end();
        QString out;
        QVERIFY(QrReader::decodeFile(savePicture(dir.path(), "three.png", sheet), out));
        QCOMPARE(out, QString("C-lower-left"));
    }
};

QTEST_MAIN(QrReaderTest)
#include "qr_reader_test.moc"
