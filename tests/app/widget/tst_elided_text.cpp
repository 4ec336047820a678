// Texts cut to their room, as drawn: the start of the text stays in view and the "…" stands at
// the text's own end (the right of a Latin name, the left of an Arabic text), in either layout.
#include "support/DrawnText.h"
#include "support/Screenshots.h"
#include "toolkit/DropDown.h"
#include "toolkit/Label.h"
#include "widget/SingleLineElidedLabel.h"

#include <QHBoxLayout>
#include <QtTest>

using namespace testsupport;

namespace {

const char* const kLatinName = "Northern Mill & Bakery Supply Wholesale Cooperative";
const char* const kArabicName = "مطاحن الشمال لتوريد المخابز والحلويات بالجملة";

// The drawn part of a widget that holds text: a drop-down without its arrow at the trailing end.
QImage textPart(QWidget* widget)
{
    QImage image = drawn(widget);
    if (!qobject_cast<toolkit::DropDown*>(widget))
        return image;
    const int arrow = 28;
    const int x = widget->isRightToLeft() ? arrow : 0;
    return image.copy(x, 0, image.width() - arrow, image.height());
}

QWidget* cutText(const QString& kind, const QString& text, QWidget* parent)
{
    QFont f = parent->font();
    f.setPixelSize(16);
    if (kind == QLatin1String("label")) {
        auto* label = new SingleLineElidedLabel(text, parent);
        label->setFont(f);
        return label;
    }
    auto* menu = new toolkit::DropDown(parent);
    menu->setFont(f);
    menu->setUnderlined(false);
    menu->setItems({{1, text}});
    menu->setValue(1);
    return menu;
}

}  // namespace

class TestElidedText : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qApp->setLayoutDirection(Qt::LeftToRight); }
    void startShownEllipsisAtItsEnd_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("startsAtRight");
        const QString latin = QString::fromUtf8(kLatinName);
        const QString arabic = QString::fromUtf8(kArabicName);
        const QString supplier = QString::fromUtf8("المورد:");
        for (const char* kind : {"label", "drop-down"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::addRow("%s: Latin name, left to right", kind) << k << false << latin << QStringLiteral("Northern") << false;
            QTest::addRow("%s: Latin name, right to left", kind) << k << true << latin << QStringLiteral("Northern") << false;
            QTest::addRow("%s: Arabic label and Latin name", kind)
                << k << true << supplier + QLatin1Char(' ') + latin << supplier << true;
            QTest::addRow("%s: Arabic name, left to right", kind)
                << k << false << arabic << QString::fromUtf8("مطاحن") << true;
        }
    }
    void startShownEllipsisAtItsEnd()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(bool, startsAtRight);
        // As the client runs in Arabic: the whole application reads right to left.
        qApp->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget window;
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::white));
        auto* row = new QHBoxLayout(&window);
        QWidget* cut = cutText(kind, text, &window);
        row->addWidget(cut);
        window.resize(260, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage image = textPart(cut);
        const Qt::Edge startSide = startsAtRight ? Qt::RightEdge : Qt::LeftEdge;
        const Qt::Edge endSide = startsAtRight ? Qt::LeftEdge : Qt::RightEdge;
        const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
        const QString file = QDir(screenshotDir()).filePath(QStringLiteral("elided-%1.png").arg(tag));
        image.save(file);
        QVERIFY2(drawnAt(image, start, cut->font(), startSide), qPrintable(file));
        QVERIFY2(ellipsisAt(image, endSide), qPrintable(file));
        QVERIFY2(!ellipsisAt(image, startSide), qPrintable(file));
        // The whole text stays at hand for a pointer and a screen reader.
        if (auto* label = qobject_cast<SingleLineElidedLabel*>(cut)) {
            QCOMPARE(toolkit::plainToolTip(label), text);
            QCOMPARE(label->accessibleName(), text);
        }
    }
};

QTEST_MAIN(TestElidedText)
#include "tst_elided_text.moc"
