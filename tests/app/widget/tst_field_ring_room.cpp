// A text field reached by the keyboard draws its ring around the text, never over it: the first
// and last letters keep the ring's gap from it on both sides, in English and Arabic, for a short
// text and for one too long for the field, whatever the field's style; the field keeps the size
// it had. A form field's caption, in the text line or over it, starts where the text does.

#include "support/DrawnText.h"
#include "support/FocusMarks.h"
#include "toolkit/FocusRing.h"
#include "toolkit/TextField.h"
#include "widget/forms/DecoratedTextField.h"
#include "widget/forms/ZorvFieldValidationDecoration.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The styles the screens give their fields: the platform's frame, the sign-in's see-through
// underlined line, and a search line with a little padding of its own.
const char* const ringRoomStyles[][2] = {
    {"framed", ""},
    {"see-through underlined", "QLineEdit{border:none;border-bottom:1px solid #B5B5B5;background:transparent;}"},
    {"padded search", "QLineEdit{border:none;background:white;padding:0 4px;}"},
};

// The ink of `shot` inside `band`, in the band's own coordinates; empty when there is none.
QRect inkInBand(const QImage& shot, const QRect& band)
{
    return testsupport::InkMask(shot.copy(band)).bounds();
}

}  // namespace

// A white window, shown: a button to start from, then `field`.
struct RingRoomStage {
    QWidget window;
    QPushButton* before = nullptr;
    RingRoomStage(QWidget* field, bool rightToLeft)
    {
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        window.resize(360, 160);
        auto* column = new QVBoxLayout(&window);
        before = new QPushButton(QStringLiteral("Before"), &window);
        column->addWidget(before);
        column->addWidget(field);
        column->addStretch(1);
        window.show();
    }
};

class TestFieldRingRoom : public QObject {
    Q_OBJECT
private slots:
    void textKeepsClearOfTheRing_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("text");
        const QString shortLatin = QStringLiteral("12.50");
        const QString longLatin = QStringLiteral("Harbour Street shop, purchase order 20261217-000123 for the weekend");
        const QString shortArabic = QStringLiteral("مخزن");
        const QString longArabic = QStringLiteral("طلب شراء لفرع شارع الميناء رقم ٢٠٢٦١٢١٧ لنهاية الأسبوع القادم");
        for (const auto& style : ringRoomStyles) {
            QTest::addRow("%s, left to right, short", style[0]) << QString::fromLatin1(style[1]) << false << shortLatin;
            QTest::addRow("%s, left to right, scrolled", style[0]) << QString::fromLatin1(style[1]) << false << longLatin;
            QTest::addRow("%s, right to left, short", style[0]) << QString::fromLatin1(style[1]) << true << shortArabic;
            QTest::addRow("%s, right to left, scrolled", style[0]) << QString::fromLatin1(style[1]) << true << longArabic;
        }
    }
    void textKeepsClearOfTheRing()
    {
        QFETCH(QString, style);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, text);
        auto* field = new toolkit::TextField;
        field->setStyleSheet(style);
        field->setFixedSize(200, 36);
        RingRoomStage stage(field, rightToLeft);
        QPushButton* before = stage.before;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        before->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(before->hasFocus());

        const QImage bare = testsupport::shownPixels(field);
        // The caret goes to the end: a text too long for the field shows its end, its beginning
        // cut at the leading side.
        field->setText(text);
        const QImage plain = testsupport::shownPixels(field);
        QVERIFY(plain != bare);
        const bool scrolled = QFontMetrics(field->font()).horizontalAdvance(text) > field->width();
        QCOMPARE(scrolled, text.size() > 20);

        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_End);  // Tab selected it all; the caret stays at the end
        QVERIFY(!field->hasSelectedText());
        QImage ringed;
        QTRY_VERIFY(testsupport::focusMark(plain, ringed = testsupport::shownPixels(field)).pixels >= 2 * field->width());
        const testsupport::RingRoom room = testsupport::ringRoomAroundText(bare, plain, ringed);
        // The text keeps as far in as other ringed controls keep their content: the ring, then a gap.
        const int least = toolkit::FocusRing::contentInset - int(toolkit::FocusRing::width);
        QVERIFY2(room.left >= least && room.right >= least,
                 qPrintable(QStringLiteral("room beside the text: %1 on the left, %2 on the right").arg(room.left).arg(room.right)));
    }

    // The ring's room comes out of the text's width: a field is as large as a plain line edit of
    // the same style, laid out side by side.
    void fieldKeepsItsSize_data()
    {
        QTest::addColumn<QString>("style");
        for (const auto& style : ringRoomStyles)
            QTest::newRow(style[0]) << QString::fromLatin1(style[1]);
    }
    void fieldKeepsItsSize()
    {
        QFETCH(QString, style);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* field = new toolkit::TextField(&window);
        auto* twin = new QLineEdit(&window);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(field), twin}) {
            edit->setStyleSheet(style);
            edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            row->addWidget(edit);
        }
        row->addStretch(1);
        window.resize(900, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(field->size(), twin->size());
        QCOMPARE(field->minimumSizeHint(), twin->minimumSizeHint());
    }

    // The caption of a form field, drawn in the empty line or floated over a filled one, starts
    // where the typed text starts: at its left in English, at its right in Arabic.
    void captionLinesUpWithTheText_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Each text begins with its caption's first letter, so their ink begins alike.
        QTest::newRow("left to right") << false << QStringLiteral("Name") << QStringLiteral("Nadia Okafor");
        QTest::newRow("right to left") << true << QStringLiteral("الاسم") << QStringLiteral("العنوان الكامل");
    }
    void captionLinesUpWithTheText()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // As the client runs in Arabic: the whole application turned right to left, which is the
        // direction a painter starts in.
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        const auto leftToRightAgain = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
        auto* field = new DecoratedTextField;
        FieldDecoration decoration;
        decoration.label = caption;
        decoration.floatingLabelAuto = true;
        field->setDecoration(ZorvFieldValidationDecoration::applyErrorState(decoration, false));
        RingRoomStage stage(field, rightToLeft);
        QPushButton* before = stage.before;
        QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
        before->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(before->hasFocus());
        QVERIFY(!field->labelFloats());

        const QRect line = field->edit()->geometry();
        const QRect over(0, 0, field->width(), line.top());
        const QImage empty = testsupport::shownPixels(field);
        const QRect inLine = inkInBand(empty, line);
        field->edit()->setText(text);
        QVERIFY(field->labelFloats());
        const QImage filled = testsupport::shownPixels(field);
        const QRect floated = inkInBand(filled, over);
        const QRect typed = inkInBand(filled, line);
        QVERIFY(!inLine.isEmpty() && !floated.isEmpty() && !typed.isEmpty());
        // Where each begins, from the field's leading edge.
        const auto start = [&](const QRect& ink, const QRect& band) {
            return rightToLeft ? field->width() - 1 - (band.left() + ink.right()) : band.left() + ink.left();
        };
        const QString where = QStringLiteral("caption in the line at %1, over it at %2, text at %3")
                                  .arg(start(inLine, line))
                                  .arg(start(floated, over))
                                  .arg(start(typed, line));
        QVERIFY2(std::abs(start(inLine, line) - start(typed, line)) <= 1, qPrintable(where));
        QVERIFY2(std::abs(start(floated, over) - start(typed, line)) <= 1, qPrintable(where));
    }
};

QTEST_MAIN(TestFieldRingRoom)
#include "tst_field_ring_room.moc"
