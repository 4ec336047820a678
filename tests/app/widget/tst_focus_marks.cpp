#include "constant/AppColorConstant.h"
#include "modules/settingPage/SettingRow.h"
#include "support/DrawnText.h"
#include "support/FocusMarks.h"
#include "toolkit/CheckBox.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/IconButton.h"
#include "toolkit/ListContainer.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Switch.h"
#include "widget/RadioRow.h"
#include "widget/statistics/BreakdownList.h"
#include "widget/ColorSwatchGrid.h"
#include "widget/PickerRow.h"
#include "widget/SearchIconCell.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace testsupport;

namespace {

// How much of the top edge of the focus mark is drawn, as a share of its straight part (the
// rounded corners left out): a pixel counts when it stands out at 3:1 from what lay there before,
// on the mark's top line or the one under it. A solid ring covers it all; a dotted one only half.
double markTopEdgeCover(const QImage& before, const QImage& after)
{
    QRect box;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    const int corner = int(toolkit::FocusRing::radius) + 2;
    if (box.width() <= 2 * corner)
        return 0;
    int covered = 0;
    for (int x = box.left() + corner; x <= box.right() - corner; ++x) {
        for (int y = box.top(); y <= box.top() + 1; ++y) {
            if (contrastRatio(QColor(after.pixel(x, y)), QColor(before.pixel(x, y))) >= 3) {
                ++covered;
                break;
            }
        }
    }
    return double(covered) / (box.width() - 2 * corner);
}

// Where a control's content is drawn, from a picture of it without the focus: the bounds of
// every pixel apart from the commonest colour (the ground), leaving out the lines that cross the
// whole picture (a row's divider, which a ring may well lie on).
QRect contentBounds(const QImage& plain)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            ++counts[plain.pixel(x, y)];
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto l, auto r) { return l.second < r.second; })->first;
    QRect bounds;
    for (int y = 0; y < plain.height(); ++y) {
        int inked = 0;
        for (int x = 0; x < plain.width(); ++x)
            inked += plain.pixel(x, y) != ground;
        if (inked * 10 >= plain.width() * 9)
            continue;
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != ground)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// The pixels of the focus mark (what changed when the focus came) that lie on the content or
// touch it.
int markPixelsOnContent(const QImage& plain, const QImage& focused)
{
    const QRect content = contentBounds(plain).adjusted(-1, -1, 1, 1);
    int on = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            on += focused.pixel(x, y) != plain.pixel(x, y) && content.contains(x, y);
    return on;
}

// Going down from the top edge of a control at column `x`: how many pixels of the ground's own
// colour lie between the ring (the first run of other pixels) and what the ring goes around (the
// next run). 0 where the ring runs straight into it, or nothing lies inside.
int groundBetweenRingAndInside(const QImage& focused, int x, const QColor& ground)
{
    const auto isGround = [&](int y) { return contrastRatio(QColor(focused.pixel(x, y)), ground) < 1.1; };
    int y = 0;
    while (y < focused.height() && isGround(y))
        ++y;  // what lies outside the ring
    while (y < focused.height() && !isGround(y))
        ++y;  // the ring
    int gap = 0;
    for (; y < focused.height() && isGround(y); ++y)
        ++gap;
    return y < focused.height() ? gap : 0;
}

// Whether `plain` has ink at (x, y): a pixel that stands out at 1.5:1 from the paper (a letter,
// a border, a box's edge). Outside the picture there is none.
bool inkAt(const QImage& plain, QRgb paper, int x, int y)
{
    return x >= 0 && y >= 0 && x < plain.width() && y < plain.height()
        && contrastRatio(QColor(plain.pixel(x, y)), QColor(paper)) >= 1.5;
}

// Whether `plain` has ink at (x, y) or at one of the eight pixels around it.
bool inkAround(const QImage& plain, QRgb paper, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (inkAt(plain, paper, x + dx, y + dy))
                return true;
    return false;
}

}  // namespace

// The focus marks of the shared rows and lists as a user sees them: drawn when Tab reaches the
// control, at 3:1 against what is around it, and gone once the mouse is used.
class TestFocusMarks : public QObject {
    Q_OBJECT
private:
    // A white window: a field to start from, then `control`.
    struct Stage {
        QWidget window;
        QLineEdit* start = nullptr;
        explicit Stage(QWidget* control)
        {
            window.setAutoFillBackground(true);
            QPalette pal = window.palette();
            pal.setColor(QPalette::Window, Qt::white);
            window.setPalette(pal);
            auto* column = new QVBoxLayout(&window);
            start = new QLineEdit(&window);
            column->addWidget(start);
            column->addWidget(control);
            column->addStretch(1);
            window.resize(400, 300);
            window.show();
            window.activateWindow();
        }
    };

    // The controls that draw their own mark, and in `target` the one that takes the focus.
    static QWidget* ownMarkControl(const QString& kind, QWidget** target)
    {
        QWidget* control = nullptr;
        if (kind == QLatin1String("breakdown")) {
            auto* list = new BreakdownList;
            list->setLines({{QStringLiteral("Mira Okafor"), QString(), QStringLiteral("0")},
                            {QStringLiteral("Tomas Lind"), QString(), QStringLiteral("0")}});
            list->setOnActivate([](int) {});
            control = list;
        } else if (kind == QLatin1String("radio")) {
            auto* choice = new RadioRow(QStringLiteral("This week"));
            choice->setAccent(QColor(0xFF24459D));  // as the goods editor draws its choices
            control = choice;
        } else if (kind == QLatin1String("plain radio")) {
            control = new RadioRow(QStringLiteral("This week"));  // as the period dialog draws its choices
        } else if (kind == QLatin1String("search icon")) {
            control = new SearchIconCell;
        } else if (kind == QLatin1String("styled button")) {
            // A flat button drawn by its style sheet, as the goods editor's picture choices are.
            auto* button = new QPushButton(QStringLiteral("Select photo"));
            button->setFlat(true);
            button->setStyleSheet(QStringLiteral("QPushButton{color:#24459D;text-align:left;padding:6px;border:none;}"));
            toolkit::ringKeyboardFocus(button);
            control = button;
        } else if (kind == QLatin1String("colour tile")) {
            auto* grid = new ColorSwatchGrid;
            *target = grid->tile(0);
            return grid;
        } else if (kind == QLatin1String("agreement box")) {
            auto* terms = new ZorvTermsAgreementField(false, {}, std::nullopt, 0);
            *target = terms->checkBox();
            return terms;
        } else if (kind == QLatin1String("outlined button") || kind.startsWith(QLatin1String("check box"))) {
            control = clearRingControl(kind);
        } else {
            auto* toggle = new toolkit::Switch(QStringLiteral("Remember me"));
            toggle->setMinimumSize(52, 32);
            toggle->setChecked(kind == QLatin1String("switch on"));  // on: a track of the ring's own colour
            control = toggle;
        }
        *target = control;
        return control;
    }

    // Pictures of `target` as shown while the stage's field has the keyboard, and once Tab has
    // moved it on (to `target`, as the caller checks).
    static std::pair<QImage, QImage> tabbedTo(Stage& stage, QWidget* target)
    {
        if (!QTest::qWaitForWindowActive(&stage.window))
            return {};
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(target);
        QTest::keyClick(stage.start, Qt::Key_Tab);
        return {plain, shownPixels(target)};
    }

    // Controls whose ring goes around something of their own: an outlined button's border and
    // label, a tick box and its caption (plain, and in the sign-in's look drawn by a style
    // sheet). Each keeps to its size, as it does in a row beside a stretch.
    static QWidget* clearRingControl(const QString& kind)
    {
        QWidget* control = nullptr;
        if (kind == QLatin1String("outlined button")) {
            control = new toolkit::OutlinedButton(QStringLiteral("Cancel"));
        } else {
            auto* box = new toolkit::CheckBox(QStringLiteral("Remember password"));
            if (kind.endsWith(QLatin1String("style sheet")))
                box->setStyleSheet(QStringLiteral("QCheckBox { color: #7A7A7A; spacing: 6px; outline: none; }"
                                                  "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #B5B5B5;"
                                                  " border-radius: 2px; background: white; }"));
            control = box;
        }
        control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return control;
    }

private slots:
    void ringTakesAColourThatStandsOut_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white page") << QColor(Qt::white);
        QTest::newRow("brand title bar") << QColor(0xFF24459D);
        QTest::newRow("dark period band") << QColor(0xFF102A75);
        QTest::newRow("light grey header") << QColor(0xFFF5F5F5);
        QTest::newRow("mid grey") << QColor(0xFF7A7A7A);
        QTest::newRow("black") << QColor(Qt::black);
    }
    void ringTakesAColourThatStandsOut()
    {
        QFETCH(QColor, background);
        QVERIFY(contrastRatio(toolkit::FocusRing::colourOn(background), background) >= 3);
        QCOMPARE(toolkit::FocusRing::contrast(QColor(Qt::white), QColor(Qt::black)), 21.0);
    }

    void rowsAreMarkedForTheKeyboardOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("shop picker row") << "picker";
        QTest::newRow("settings row") << "setting";
    }
    void rowsAreMarkedForTheKeyboardOnly()
    {
        QFETCH(QString, kind);
        QAbstractButton* row = nullptr;
        if (kind == QLatin1String("picker"))
            row = new PickerRow(QStringLiteral("Harbour Street"), QFont(), Qt::black, false, 48);
        else
            row = new SettingRow(QStringLiteral("Language"), QString(), true);
        Stage stage(row);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(row);
        QTest::keyClick(stage.start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row);
        const FocusMark mark = focusMark(plain, shownPixels(row));
        QVERIFY(mark.pixels >= row->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));

        // Back to the field and a click on the row: it has the focus, and no mark.
        stage.start->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(row, &QAbstractButton::clicked);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(QApplication::focusWidget(), row);
        QCOMPARE(focusMark(plain, shownPixels(row)).pixels, 0);
        // The next key brings it back.
        QTest::keyClick(row, Qt::Key_F2);
        QVERIFY(focusMark(plain, shownPixels(row)).pixels >= row->width());
    }

    // The marks that controls draw themselves (the tip and sales breakdown rows, a choice in a
    // dialog, a switch): a solid line all along, at 3:1 against what is around it.
    void ownMarksAreSolidAndStandOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("breakdown row") << "breakdown";
        QTest::newRow("radio choice") << "radio";
        QTest::newRow("radio choice in the style's look") << "plain radio";
        QTest::newRow("switch") << "switch";
        QTest::newRow("switch that is on") << "switch on";
        QTest::newRow("search icon") << "search icon";
        QTest::newRow("colour tile") << "colour tile";
        QTest::newRow("button drawn by a style sheet") << "styled button";
        QTest::newRow("outlined button") << "outlined button";
        QTest::newRow("check box") << "check box";
        QTest::newRow("check box drawn by a style sheet") << "check box drawn by a style sheet";
        QTest::newRow("agreement tick box") << "agreement box";
    }
    void ownMarksAreSolidAndStandOut()
    {
        QFETCH(QString, kind);
        QWidget* target = nullptr;
        QWidget* control = ownMarkControl(kind, &target);
        Stage stage(control);
        const auto [plain, focused] = tabbedTo(stage, target);
        QCOMPARE(QApplication::focusWidget(), target);
        const FocusMark mark = focusMark(plain, focused);
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        const double cover = markTopEdgeCover(plain, focused);
        QVERIFY2(cover >= 0.95, qPrintable(QString::number(cover)));
        if (kind == QLatin1String("switch on")) {
            // The track is of the ring's own colour: a strip of the page's white between the two,
            // over the straight part of the track clear of the knob, keeps the ring a ring.
            const int x = target->height() / 2 + 2;
            QVERIFY2(groundBetweenRingAndInside(focused, x, Qt::white) >= 1, "the ring runs into the track");
            QVERIFY2(groundBetweenRingAndInside(focused.mirrored(false, true), x, Qt::white) >= 1, "the ring runs into the track");
        }
    }

    // A click gives these controls the focus but draws no mark; the next key brings it.
    void ownMarksAreForTheKeyboardOnly_data() { ownMarksAreSolidAndStandOut_data(); }
    void ownMarksAreForTheKeyboardOnly()
    {
        QFETCH(QString, kind);
        QWidget* target = nullptr;
        QWidget* control = ownMarkControl(kind, &target);
        Stage stage(control);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 4));
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const QImage clicked = shownPixels(target);
        QTest::keyClick(target, Qt::Key_F2);
        const QImage keyed = shownPixels(target);
        // Away by the mouse: the control as it looks without the focus, in the state the click
        // left it in (a switch turned on, a choice made).
        QTest::mouseClick(stage.start, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), stage.start);
        const QImage plain = shownPixels(target);
        QCOMPARE(focusMark(plain, clicked).pixels, 0);
        QVERIFY(focusMark(plain, keyed).pixels >= target->width());
    }

    // A colour tile reached by Tab is ringed along its edge, where the tile meets the page, in a
    // colour that stands out at 3:1 from both: the tile's own colour on one side, the page on the
    // other, on the palest tile and the darkest alike. A click chooses the tile and rings nothing.
    void colourTilesAreRingedAgainstTileAndPage_data()
    {
        QTest::addColumn<int>("tile");
        const QList<QColor>& colours = AppColorConstant::categoryColorList();
        for (int i = 0; i < colours.size(); ++i)
            QTest::addRow("%d %s", i + 1, qPrintable(colours[i].name())) << i;
    }
    void colourTilesAreRingedAgainstTileAndPage()
    {
        QFETCH(int, tile);
        auto* grid = new ColorSwatchGrid;
        QAbstractButton* target = grid->tile(tile);
        Stage stage(grid);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        const int margin = 3;  // of the page around the tile
        const QImage plain = shownPixels(target, margin);
        QVERIFY(tabUntil(&stage.window, [target](QWidget* w) { return w == target; }));
        const QImage focused = shownPixels(target, margin);
        const QColor page(plain.pixel(0, 0));
        const QColor colour(plain.pixel(plain.width() / 2, plain.height() / 2));
        QCOMPARE(colour, AppColorConstant::categoryColorList()[tile]);
        const FocusMark mark = focusMark(plain, focused);
        QVERIFY(mark.pixels >= target->width());
        const auto where = [&](const QColor& ring) {
            return QStringLiteral("%1 between tile %2 (%3:1) and page %4 (%5:1)")
                .arg(ring.name(), colour.name())
                .arg(contrastRatio(ring, colour))
                .arg(page.name())
                .arg(contrastRatio(ring, page));
        };
        QVERIFY2(contrastRatio(mark.ring, colour) >= 3 && contrastRatio(mark.ring, page) >= 3, qPrintable(where(mark.ring)));
        // At the middle of every side, the tile's outermost pixel is the ring's, the page's pixel
        // just outside it is left as it was.
        const int last = margin + target->width() - 1;
        const int mid = margin + target->width() / 2;
        for (const QPoint& edge : {QPoint(mid, margin), QPoint(mid, last), QPoint(margin, mid), QPoint(last, mid)}) {
            const QColor ring(focused.pixel(edge));
            QVERIFY2(contrastRatio(ring, colour) >= 3 && contrastRatio(ring, page) >= 3, qPrintable(where(ring)));
            const QPoint outside = edge + QPoint(edge.x() == margin ? -1 : edge.x() == last ? 1 : 0, edge.y() == margin ? -1 : edge.y() == last ? 1 : 0);
            QCOMPARE(QColor(focused.pixel(outside)), page);
        }

        QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(target->isChecked());
        QCOMPARE(QApplication::focusWidget(), target);
        const QImage clicked = shownPixels(target, margin);
        QTest::mouseClick(stage.start, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), stage.start);
        QCOMPARE(focusMark(shownPixels(target, margin), clicked).pixels, 0);
    }

    // A ring around something of the control's own (solid and at 3:1 as every ring, above)
    // stands apart from it: no pixel of the ring lies on or next to what was drawn there before, be it an outlined button's border (the
    // ring is not just a thicker border) or the label, or a tick box's box and the last letter of
    // its caption.
    void ringsStandApartFromWhatTheyGoAround_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("outlined button") << "outlined button";
        QTest::newRow("check box") << "check box";
        QTest::newRow("check box drawn by a style sheet") << "check box drawn by a style sheet";
    }
    void ringsStandApartFromWhatTheyGoAround()
    {
        QFETCH(QString, kind);
        QWidget* control = clearRingControl(kind);
        Stage stage(control);
        const auto [plain, focused] = tabbedTo(stage, control);
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY(focusMark(plain, focused).pixels >= control->width());

        const QRgb paper = plain.pixel(plain.width() / 2, 1);
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                QVERIFY2(focused.pixel(x, y) == plain.pixel(x, y) || !inkAround(plain, paper, x, y),
                         qPrintable(QStringLiteral("ring pixel %1,%2 against what lay there").arg(x).arg(y)));
    }

    // A row that rings its own edge draws its content inside the ring: the mark at the leading
    // end, the amount or the dialling code at the trailing end and the tick of a chosen row are
    // neither crossed nor touched by it, in a left-to-right and a mirrored row alike.
    void ownRingsGoAroundTheContent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rightToLeft");
        for (const bool rtl : {false, true}) {
            const char* side = rtl ? ", right to left" : "";
            QTest::newRow(qPrintable(QStringLiteral("tip row%1").arg(QLatin1String(side)))) << "breakdown" << rtl;
            QTest::newRow(qPrintable(QStringLiteral("dialling code row%1").arg(QLatin1String(side)))) << "code" << rtl;
            QTest::newRow(qPrintable(QStringLiteral("chosen shop row%1").arg(QLatin1String(side)))) << "chosen" << rtl;
            QTest::newRow(qPrintable(QStringLiteral("active price kind%1").arg(QLatin1String(side)))) << "price kind" << rtl;
            QTest::newRow(qPrintable(QStringLiteral("idle price kind%1").arg(QLatin1String(side)))) << "idle price kind" << rtl;
            QTest::newRow(qPrintable(QStringLiteral("period choice%1").arg(QLatin1String(side)))) << "period" << rtl;
        }
    }
    void ownRingsGoAroundTheContent()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rightToLeft);
        const QString name = rightToLeft ? QStringLiteral(u"ميرا أوكافور") : QStringLiteral("Mira Okafor");
        QWidget* control = nullptr;
        if (kind == QLatin1String("breakdown")) {
            auto* list = new BreakdownList;
            list->setLines({{name, QString(), QStringLiteral("1,284.50")}});  // one row: its ring alone
            list->setOnActivate([](int) {});
            control = list;
        } else if (kind.endsWith(QLatin1String("price kind"))) {
            // As the price editor marks its pricing kinds: a blue ring and dot for the active one.
            auto* marker = new RadioRow(name);
            marker->setAutoExclusive(false);
            marker->setAccent(QColor(0xFF24459D));
            marker->setIdleColor(QColor(0xFF787878));
            marker->setMinimumHeight(36);
            marker->setChecked(!kind.startsWith(QLatin1String("idle")));
            control = marker;
        } else if (kind == QLatin1String("period")) {
            // As the period dialog lists its choices: the style draws the circle, with room on
            // both sides for the wider mark of a custom period.
            auto* choice = new RadioRow(name);
            choice->setStyleSheet(QStringLiteral("QRadioButton{padding:0px 2px;}"));
            choice->setMinimumHeight(47);
            control = choice;
        } else {
            auto* row = new PickerRow(name, QFont(), Qt::black, kind == QLatin1String("chosen"), 44);
            if (kind == QLatin1String("code"))
                row->setTrailingText(QStringLiteral("+1"));
            control = row;
        }
        // Mirrored as the whole window is in Arabic.
        qApp->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        const auto leftToRightAgain = qScopeGuard([] { qApp->setLayoutDirection(Qt::LeftToRight); });
        Stage stage(control);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(control);
        const QSize unfocused = control->sizeHint();
        QTest::keyClick(stage.start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(control->sizeHint(), unfocused);  // the room for the ring is always there
        const QImage focused = shownPixels(control);
        QVERIFY(focusMark(plain, focused).pixels >= control->width());
        QCOMPARE(markPixelsOnContent(plain, focused), 0);
        // The dialling code at the end of a mirrored row still reads "+1", not "1+".
        if (kind == QLatin1String("code") && rightToLeft)
            QVERIFY(drawnAt(plain, QStringLiteral("+1"), control->font(), Qt::LeftEdge));
    }

    // An agreement link reached by Tab is ringed as every other control is: a solid ring at 3:1,
    // around the link's own text and nothing else of the sentence.
    void agreementLinkIsRingedAlone_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("user agreement") << 0;
        QTest::newRow("privacy policy") << 1;
    }
    void agreementLinkIsRingedAlone()
    {
        QFETCH(int, link);
        auto* terms = new ZorvTermsAgreementField(false, {}, std::nullopt, 0);
        Stage stage(terms);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        QLabel* text = terms->text();
        stage.start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stage.start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(terms->checkBox()));
        const QImage plain = shownPixels(text);
        for (int i = 0; i <= link; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(text)->child(link);
        QVERIFY(item && item->state().focused);
        const QImage focused = shownPixels(text);
        const FocusMark mark = focusMark(plain, focused);
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        const double cover = markTopEdgeCover(plain, focused);
        QVERIFY2(cover >= 0.95, qPrintable(QString::number(cover)));

        // Every changed pixel hugs the link: around its box, a few pixels out at most.
        const QRect global = item->rect();
        const QRect box(text->mapFromGlobal(global.topLeft()), global.size());
        QRect changed;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != plain.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        const QString where = QStringLiteral("link %1,%2 %3x%4, mark %5,%6 %7x%8")
                                  .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                  .arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height());
        QVERIFY2(changed.contains(box), qPrintable(where));
        QVERIFY2(box.adjusted(-5, -5, 5, 5).contains(changed), qPrintable(where));

        // The ring keeps a gap on every side: from the link's own letters, and from the letters
        // beside it (the comma after the first link, before the second). No ring pixel lies
        // within two pixels of the link's box or next to ink of the sentence outside it.
        const QRgb paper = plain.pixel(0, 0);
        const auto ink = [&plain, paper](int x, int y) { return inkAt(plain, paper, x, y); };
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == plain.pixel(x, y))
                    continue;
                const QString at = where + QStringLiteral(", ring pixel %1,%2").arg(x).arg(y);
                QVERIFY2(!box.adjusted(-2, -2, 2, 2).contains(x, y), qPrintable(at + QStringLiteral(" against the link")));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        QVERIFY2(box.contains(x + dx, y + dy) || !ink(x + dx, y + dy), qPrintable(at + QStringLiteral(" against a letter")));
            }
        }
    }

    // Return on a link hands its page to the browser, whose window the desktop brings up over
    // this one. Nothing in the client lets go of the keyboard: when its window is active again,
    // the keys are back on the same link, ringed, and Return opens it again.
    void agreementLinkKeepsTheKeyboardAfterTheBrowser()
    {
        QList<int> opened;
        const auto previous = ZorvTermsAgreementField::agreementOpener();
        ZorvTermsAgreementField::agreementOpener() = [&opened](int kind) { opened << kind; };
        auto* terms = new ZorvTermsAgreementField(false, {}, std::nullopt, 0);
        Stage stage(terms);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        QLabel* text = terms->text();
        stage.start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stage.start, Qt::Key_Tab);
        const QImage plain = shownPixels(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));  // the client kept it

        QWidget browser;  // stands in for the browser's window, which takes the activation
        browser.resize(200, 100);
        browser.show();
        browser.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&browser));
        QVERIFY(!stage.window.isActiveWindow());
        stage.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(text)->child(0);
        QVERIFY(item && item->state().focused);
        QVERIFY(focusMark(plain, shownPixels(text)).contrast >= 3);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(opened, QList<int>({opened.first(), opened.first()}));
        ZorvTermsAgreementField::agreementOpener() = previous;
    }

    // An empty list reached by Tab is outlined whole: no stop where nothing shows.
    void emptyListIsOutlined()
    {
        auto* list = new toolkit::ListContainer;
        toolkit::ListContainer::RowDelegate rows;
        rows.create = [](int) { return new QWidget; };
        rows.bind = [](QWidget*, int) {};
        list->setDelegate(rows);
        list->setMinimumHeight(120);
        Stage stage(list);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(list);
        QTest::keyClick(stage.start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        const FocusMark mark = focusMark(plain, shownPixels(list));
        QVERIFY(mark.pixels >= list->width());
        QVERIFY(mark.contrast >= 3);
    }

    // Tab goes through a page as it is seen, the title bar first, whatever was put in first.
    void pageFrameBarComesBeforeTheBody()
    {
        auto* frame = new toolkit::PageFrame;
        auto* body = new QLineEdit;
        frame->setBody(body);
        auto* action = new toolkit::IconButton(QIcon(), QStringLiteral("Shop"), [] {});
        frame->addAction(action);
        Stage stage(frame);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        QVERIFY(tabUntil(&stage.window, [&stops, body](QWidget* w) {
            stops << w;
            return w == body;
        }));
        QVERIFY(stops.contains(action));
        QVERIFY(stops.indexOf(action) < stops.indexOf(body));
        // The action is on the blue bar: its mark is white there.
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(action);
        QVERIFY(tabUntil(&stage.window, [action](QWidget* w) { return w == action; }));
        const FocusMark mark = focusMark(plain, shownPixels(action));
        QVERIFY(mark.pixels >= action->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2").arg(mark.ring.name(), mark.around.name())));
    }
};

QTEST_MAIN(TestFocusMarks)
#include "tst_focus_marks.moc"
