// Text from a user or the service drawn as typed by the toolkit's labels and tooltips: tags stay
// characters, a picture named in the text is neither read from the disk nor sized into the page.
#include "support/ScreenCheck.h"
#include "toolkit/Label.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "widget/SingleLineElidedLabel.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

namespace plaintexttest {

// A colour no label draws: a pixel of it on screen is the picture read from the disk.
const QColor diskPictureColour(255, 0, 254);

enum class Kind { Label, MultiLineElidedLabel, SingleLineElidedLabel };

QLabel* makeLabel(Kind kind, const QString& text, QWidget* parent)
{
    QLabel* label = nullptr;
    switch (kind) {
    case Kind::Label:
        label = new toolkit::Label(text, parent);
        break;
    case Kind::MultiLineElidedLabel:
        label = new toolkit::MultiLineElidedLabel(text, 3, parent);
        break;
    case Kind::SingleLineElidedLabel:
        label = new SingleLineElidedLabel(text, parent);
        break;
    }
    return label;
}

QString drawnBy(QWidget* root, QWidget* widget)
{
    QString out;
    for (const testsupport::DrawnText& run : testsupport::drawnTexts(root))
        if (run.widget == widget)
            out += run.text;
    return out;
}

bool showsColour(const QImage& image, const QColor& colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) == colour.rgb())
                return true;
    return false;
}

}  // namespace plaintexttest

Q_DECLARE_METATYPE(plaintexttest::Kind)

using namespace plaintexttest;

class TestPlainText : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString pictureUrl;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(diskPictureColour);
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(path));
        pictureUrl = QUrl::fromLocalFile(path).toString();
    }

    void labelsDrawTheCharactersTyped_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        const QList<QPair<const char*, Kind>> kinds {{"label", Kind::Label}, {"eliding label", Kind::MultiLineElidedLabel}, {"elided label", Kind::SingleLineElidedLabel}};
        for (const auto& [name, kind] : kinds) {
            QTest::addRow("%s: bold tag", name) << kind << QStringLiteral("Box <b>7</b>");
            QTest::addRow("%s: heading", name) << kind << QStringLiteral("<h1>Sale</h1>");
            QTest::addRow("%s: entity", name) << kind << QStringLiteral("5 &lt; 6 &amp; <i>x</i>");
        }
    }
    // The label draws every character of the text, tags included, in one line of its own font.
    void labelsDrawTheCharactersTyped()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QWidget window;
        window.resize(400, 200);
        auto* layout = new QVBoxLayout(&window);
        QLabel* label = makeLabel(kind, text, &window);
        layout->addWidget(label);
        layout->addStretch();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(drawnBy(&window, label), text);
        QVERIFY2(label->height() <= 2 * label->fontMetrics().lineSpacing(), qPrintable(QString::number(label->height())));
    }

    void picturesInTheTextAreNotDrawn_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("picture");
        const QList<QPair<const char*, Kind>> kinds {{"label", Kind::Label}, {"eliding label", Kind::MultiLineElidedLabel}, {"elided label", Kind::SingleLineElidedLabel}};
        for (const auto& [name, kind] : kinds) {
            QTest::addRow("%s: from the disk", name) << kind << QStringLiteral("<img src=\"%1\">");
            QTest::addRow("%s: 60000 pixels tall", name) << kind << QStringLiteral("<img src=\"%1\" width=\"4\" height=\"60000\">");
        }
    }
    // A picture named in a remark is neither read from the disk nor makes the page taller: the
    // page keeps the height of one line of text and no pixel of the picture is on screen.
    void picturesInTheTextAreNotDrawn()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, picture);
        QWidget window;
        window.resize(400, 200);
        auto* layout = new QVBoxLayout(&window);
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        QLabel* label = makeLabel(kind, QStringLiteral("Moved <h1>now</h1>") + picture.arg(pictureUrl), &window);
        layout->addWidget(label);
        layout->addStretch();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(window.minimumSizeHint().height() < 200, qPrintable(QString::number(window.minimumSizeHint().height())));
        QVERIFY2(label->height() < 100, qPrintable(QString::number(label->height())));
        QVERIFY(!showsColour(window.grab().toImage(), diskPictureColour));
        QVERIFY(drawnBy(&window, label).startsWith(QStringLiteral("Moved <h1>now</h1>")));
    }

    void tooltipsShowTheCharactersTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unchanged");
        QTest::addColumn<bool>("named");  // the widget's name is the tooltip's text
        QTest::newRow("tags") << QStringLiteral("Box <b>7</b>") << false << false;
        QTest::newRow("picture") << QStringLiteral("<img src=\"%1\" height=\"600\">") << false << false;
        QTest::newRow("plain") << QStringLiteral("Fish & Chips, 2 < 3") << true << false;
        QTest::newRow("tags, the name") << QStringLiteral("Box <b>7</b>") << false << true;
        QTest::newRow("plain, the name") << QStringLiteral("Fish & Chips, 2 < 3") << true << true;
    }
    // What the tooltip draws on hover is the text as typed, also where it only repeats the
    // widget's name; a text without markup is kept as it is.
    void tooltipsShowTheCharactersTyped()
    {
        QFETCH(QString, text);
        QFETCH(bool, unchanged);
        QFETCH(bool, named);
        text = text.contains(QLatin1String("%1")) ? text.arg(pictureUrl) : text;
        QWidget window;
        window.resize(300, 100);
        auto* target = new QWidget(&window);
        target->setGeometry(10, 10, 100, 40);
        if (named)
            target->setAccessibleName(text);
        toolkit::setPlainToolTip(target, text);
        QCOMPARE(toolkit::plainToolTip(target), text);
        if (!named)
            QCOMPARE(target->toolTip() == text, unchanged);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QLabel* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                tip = qobject_cast<QLabel*>(w);
        QVERIFY(tip);
        // The tooltip keeps its spaces as no-break spaces: the same blank to a reader.
        QCOMPARE(drawnBy(tip, tip).replace(QChar(0xA0), QLatin1Char(' ')).trimmed(), text);
        QVERIFY(tip->height() < 200);
        QVERIFY(!showsColour(tip->grab().toImage(), diskPictureColour));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void readerHearsATooltipThatRepeatsTheNameOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("description");  // what a screen reader says after the name
        QTest::newRow("icon button") << "Back" << "Back" << "";
        QTest::newRow("blanks apart") << "Back" << " Back " << "";
        QTest::newRow("more than the name") << "Supplier" << "Supplier: Copper Packaging Ltd" << "Supplier: Copper Packaging Ltd";
        QTest::newRow("no tip") << "Back" << "" << "";
    }
    // A screen reader reads a widget's tooltip as its description: one that only repeats the
    // name is not read a second time, one that says more is.
    void readerHearsATooltipThatRepeatsTheNameOnce()
    {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        QFETCH(QString, description);
        QWidget window;
        auto* button = new QToolButton(&window);
        button->setAccessibleName(name);
        toolkit::setPlainToolTip(button, tip);
        QCOMPARE(toolkit::plainToolTip(button), tip);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), name);
        QCOMPARE(node->text(QAccessible::Description), description);
        // A label not cut is named by its text: the same text as its tip is not said twice.
        auto* label = new toolkit::Label(name, &window);
        toolkit::setPlainToolTip(label, tip);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description), description);
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plain_text.moc"
