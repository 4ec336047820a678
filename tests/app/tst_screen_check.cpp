// The screen checker the route walk reads every screen with: what it reports must be what a person
// sees on the grabbed pixels, in either writing direction, nothing more and nothing less.

#include "support/ScreenCheck.h"

#include <QtTest>
#include <QtWidgets>

using namespace testsupport;

namespace {

// Builds small screens with known flaws or none, and checks that the screen checker names the
// expected flaw or stays silent. Each data row gives a scene name, a direction and the check that
// must fail; faults() stages the scene in a real window through build(), and the helpers above it
// supply bars, labels and icons. A right-to-left row is staged twice, first left to right to
// record the leading gaps its mirrored twin is compared with. The application's layout direction
// is shared state and has to be set before the widgets of a scene are created.
const QColor kBrand(0x24, 0x45, 0x9d);
const QColor kPage(0xee, 0xee, 0xee);

// A row that paints its own name at its leading edge, as the pickers do.
class PaintedRow : public QWidget {
public:
    // A plain QWidget without a layout has no size hint, so the fixed height is what keeps a
    // layout from squeezing the row to nothing.
    PaintedRow(const QString& name, QWidget* parent) : QWidget(parent), m_name(name) { setFixedHeight(34); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QColor(0x7a, 0x7a, 0x7a));
        // AlignLeft without AlignAbsolute follows the painter's layout direction, so the name
        // moves to the right end of the rectangle when the application is mirrored.
        p.drawText(rect().adjusted(0, 0, -40, 0), Qt::AlignLeft | Qt::AlignVCenter, m_name);
    }

private:
    QString m_name;
};

// Three dots drawn in `colour`, the way a title bar's menu icon is.
QIcon dots(const QColor& colour)
{
    QPixmap pm(24, 24);
    // A new pixmap holds undefined pixels. Filling it with transparency lets the bar show through
    // around the dots, so an icon's contrast comes from the dots against the bar.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int y : {5, 12, 19})
        p.drawEllipse(QPointF(12, y), 2, 2);
    return QIcon(pm);
}

// Adds a brand-coloured strip to the page's layout and returns it with an empty horizontal layout,
// which the caller fills through layout(). A child widget does not paint its palette's Window
// colour by itself, hence the auto-fill flag.
QWidget* bar(QWidget* page)
{
    auto* bar = new QWidget(page);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, kBrand);
    bar->setPalette(palette);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    page->layout()->addWidget(bar);
    return bar;
}

// The side is chosen once, from the direction the label has at creation. A later change of
// direction would not move the text, so stage() sets the application's direction before it calls
// build().
QLabel* label(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colour.name()));
    // At the start of its layout's direction whatever its script, as the screens put a Latin code.
    l->setAlignment((l->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    return l;
}

// Builds the named scene on `page` (a vertical layout on a light page).
void build(const QString& scene, QWidget* page)
{
    // The cast relies on stage() having given the page a QVBoxLayout. Scene names are compared as
    // text with those in faults_data(), so both places must change together: a name that matches
    // no branch adds nothing but the closing stretch.
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    if (scene == QLatin1String("right-to-left label")) {
        column->addWidget(label(QStringLiteral("البريد الإلكتروني"), Qt::black, page));
    } else if (scene == QLatin1String("right-to-left painted row")) {
        column->addWidget(new PaintedRow(QStringLiteral("Harbour Street"), page));
    } else if (scene == QLatin1String("right-to-left scrolled list")) {
        auto* area = new QScrollArea(page);
        // The list takes the viewport's width, so its rows reach both edges, but it never shrinks
        // below its layout's minimum. The twelve painted rows alone need 12 * 34 = 408 pixels,
        // more than the 240 of the window, so the list does scroll.
        area->setWidgetResizable(true);
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        for (int i = 0; i < 12; ++i) {
            rows->addWidget(new PaintedRow(QStringLiteral("Harbour Street %1").arg(i), list));
            rows->addWidget(label(QStringLiteral("جزر البهاما"), Qt::black, list));
        }
        area->setWidget(list);
        column->addWidget(area);
    } else if (scene.startsWith(QLatin1String("row under a list's end"))) {
        // The fifth row shows only the top of its text: a person scrolls to see the rest.
        auto* area = new QScrollArea(page);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // Four whole rows of 20 pixels and 8 pixels of the fifth, RK00004. The eight rows need 160
        // pixels against 88 shown, so the rest can be reached by scrolling.
        area->setFixedHeight(4 * 20 + 8);
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (int i = 0; i < 8; ++i) {
            auto* row = label(QStringLiteral("RK0000%1").arg(i), Qt::black, list);
            row->setFixedHeight(20);
            rows->addWidget(row);
        }
        area->setWidget(list);
        column->addWidget(area);
        if (scene.endsWith(QLatin1String("floating button"))) {
            // A floating add button's box over that row's end: the row is still the list's.
            auto* add = new QWidget(page);
            // The box spans y 76 to 96 across the full page: the last 4 pixels of the fourth row
            // and all 8 visible pixels of the fifth. A plain QWidget paints nothing here, so it
            // lies over the row without changing a pixel.
            add->setGeometry(0, 4 * 20 - 4, 360, 20);
            add->raise();
        }
    } else if (scene == QLatin1String("floating button over a list") || scene == QLatin1String("floating button over a still text")) {
        auto* area = new QScrollArea(page);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        // Thirty rows of 20 pixels make 600, far more than the viewport, so a covered row can be
        // scrolled clear of the button. A single row fits and cannot move, which is why the same
        // overlap is expected to be a contrast fault there.
        const int count = scene.endsWith(QLatin1String("list")) ? 30 : 1;
        for (int i = 0; i < count; ++i) {
            auto* row = label(QStringLiteral("4.9 RK0000%1").arg(i), Qt::black, list);
            row->setFixedHeight(20);
            rows->addWidget(row);
        }
        // Takes up the spare height. Without it a lone fixed-height row would be centred in the
        // viewport and the button would miss it.
        rows->addStretch();
        area->setWidget(list);
        column->addWidget(area);
        auto* add = new QPushButton(page);
        add->setStyleSheet(QStringLiteral("QPushButton{background:#24459d;border:none;}"));
        // Set by hand, outside the layout, to match the page's margins of 16 at the left and 0 at
        // the top: the button hides the first 60 pixels of the first row.
        add->setGeometry(16, 0, 60, 20);
        add->raise();
        // Leaves before the closing stretch, so the scroll area is the column's one item and gets
        // the full height inside the margins, 240 - 16 = 224 pixels.
        return;
    } else if (scene == QLatin1String("right-to-left placeholder")) {
        auto* field = new QLineEdit(page);
        field->setPlaceholderText(QStringLiteral("كلمة المرور"));
        column->addWidget(field);
    } else if (scene == QLatin1String("right-to-left field value") || scene == QLatin1String("right-to-left field value at its start")) {
        // A Latin name typed into a field of a mirrored form: a field lays it out by its own
        // direction, at the left, unless the field is told to start at its layout's edge.
        auto* field = new QLineEdit(QStringLiteral("Oak Fresh Produce"), page);
        auto* note = new QPlainTextEdit(QStringLiteral("Delivered on Mondays"), page);
        if (scene.endsWith(QLatin1String("start"))) {
            // AlignAbsolute pins the side just chosen; without it Qt may swap left and right once
            // more for a right-to-left layout.
            const Qt::Alignment start = (field->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
            field->setAlignment(start);
            // QPlainTextEdit has no alignment setter, so the side goes through its document's
            // default text option. The getter returns a copy, which takes effect when it is set
            // back.
            QTextOption option = note->document()->defaultTextOption();
            option.setAlignment(start);
            note->document()->setDefaultTextOption(option);
        }
        column->addWidget(field);
        column->addWidget(note);
    } else if (scene == QLatin1String("brand text on brand bar")) {
        auto* b = bar(page);
        // Ten per cent lighter than the bar, the blue channel going from 157 to about 173. That is
        // roughly 1.1:1, text that is there but can hardly be seen.
        b->layout()->addWidget(label(QStringLiteral("Details"), kBrand.lighter(110), b));
    } else if (scene == QLatin1String("white title on brand bar")) {
        auto* b = bar(page);
        b->layout()->addWidget(label(QStringLiteral("Details"), Qt::white, b));
    } else if (scene == QLatin1String("white icon on brand bar") || scene == QLatin1String("dark icon on brand bar")) {
        auto* b = bar(page);
        auto* button = new QToolButton(b);
        button->setAutoRaise(true);
        // Against the brand colour white comes to about 8.7:1 and #333333 to about 1.5:1, so the
        // two scenes differ in nothing but the dots.
        button->setIcon(dots(scene.startsWith(QLatin1String("white")) ? Qt::white : QColor(0x33, 0x33, 0x33)));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(40, 40);
        button->setAccessibleName(QStringLiteral("Menu"));
        static_cast<QHBoxLayout*>(b->layout())->addStretch();
        b->layout()->addWidget(button);
    } else if (scene == QLatin1String("disabled button")) {
        auto* button = new QPushButton(QStringLiteral("Apply"), page);
        button->setStyleSheet(QStringLiteral("QPushButton{background:#7d8fc4;color:#dde3f2;border:none;padding:8px;}"));
        // The colours are those of the "faint enabled button" scene, about 2.5:1. Being disabled
        // is the one difference, and it alone turns the expected fault into a clean screen; keep
        // the two style sheets alike.
        button->setEnabled(false);
        column->addWidget(button);
    } else if (scene == QLatin1String("faint enabled button")) {
        auto* button = new QPushButton(QStringLiteral("Apply"), page);
        button->setStyleSheet(QStringLiteral("QPushButton{background:#7d8fc4;color:#dde3f2;border:none;padding:8px;}"));
        column->addWidget(button);
    } else if (scene == QLatin1String("grey placeholder") || scene == QLatin1String("grey typed text")) {
        // 2.6:1 on white: enough for a hint, too little for what was typed.
        auto* field = new QLineEdit(page);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, QColor(0xa0, 0xa0, 0xa0));
        palette.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
        field->setPalette(palette);
        field->setFrame(false);
        if (scene.endsWith(QLatin1String("typed text")))
            field->setText(QStringLiteral("Search"));
        else
            field->setPlaceholderText(QStringLiteral("Search"));
        column->addWidget(field);
    } else if (scene == QLatin1String("faint placeholder")) {
        auto* field = new QLineEdit(page);
        // Though #999999 is darker than the grey of the scenes above, the hint comes out fainter:
        // with a style sheet colour and no placeholder colour, Qt draws the placeholder in the
        // text colour at about half opacity. On white that is near #cccccc, about 1.6:1.
        field->setStyleSheet(QStringLiteral("QLineEdit{background:white;color:#999999;border:none;}"));
        field->setPlaceholderText(QStringLiteral("Search"));
        column->addWidget(field);
    } else if (scene == QLatin1String("cut by its card")) {
        auto* card = new QWidget(page);
        card->setFixedSize(120, 40);
        auto* text = label(QStringLiteral("A name far too long for its card"), Qt::black, card);
        // The label is in no layout, so it keeps its full text width after adjustSize(). Starting
        // at x = 8 it has 112 of the card's 120 pixels, and the card clips the rest at the right
        // in both directions, since move() is not mirrored.
        text->move(8, 10);
        text->adjustSize();
        column->addWidget(card);
    }
    // Takes the spare height below the scene, so its widgets stay at the top of the page.
    column->addStretch();
}

// A fault line begins with its check's name and a colon. Including the colon keeps one name from
// matching a longer one that starts the same way; an empty list reports nothing.
bool reports(const QStringList& faults, const QString& check)
{
    return std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return f.startsWith(check + QLatin1Char(':')); });
}

}  // namespace

class TestScreenCheck : public QObject {
    Q_OBJECT
private slots:
    void faults_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("expected");  // the check that must fail; "" = a clean screen

        QTest::newRow("visible right-to-left label") << "right-to-left label" << true << "";
        QTest::newRow("visible right-to-left painted row") << "right-to-left painted row" << true << "";
        QTest::newRow("visible right-to-left scrolled list") << "right-to-left scrolled list" << true << "";
        QTest::newRow("visible right-to-left placeholder") << "right-to-left placeholder" << true << "";
        QTest::newRow("right-to-left field value at its start") << "right-to-left field value at its start" << true << "";
        // The same two fields as the row before, without the alignment step: the Latin text stays
        // at the left of a mirrored form, which is the trailing side.
        QTest::newRow("right-to-left field value left at the left") << "right-to-left field value" << true << "leading";
        QTest::newRow("brand text on brand bar") << "brand text on brand bar" << false << "contrast";
        QTest::newRow("brand text on brand bar, right to left") << "brand text on brand bar" << true << "contrast";
        QTest::newRow("white title on brand bar") << "white title on brand bar" << false << "";
        QTest::newRow("white icon on brand bar") << "white icon on brand bar" << false << "";
        QTest::newRow("dark icon on brand bar") << "dark icon on brand bar" << false << "contrast";
        QTest::newRow("disabled button") << "disabled button" << false << "";
        QTest::newRow("faint enabled button") << "faint enabled button" << false << "contrast";
        QTest::newRow("grey placeholder is a hint") << "grey placeholder" << false << "";
        QTest::newRow("placeholder too faint even for a hint") << "faint placeholder" << false << "contrast";
        QTest::newRow("grey typed text") << "grey typed text" << false << "contrast";
        QTest::newRow("row under a list's end") << "row under a list's end" << false << "";
        QTest::newRow("row under a list's end, right to left") << "row under a list's end" << true << "";
        QTest::newRow("row under a list's end beneath a floating button") << "row under a list's end, floating button" << false << "";
        QTest::newRow("floating button over a list row") << "floating button over a list" << false << "";
        QTest::newRow("floating button over a text that cannot scroll") << "floating button over a still text" << false << "contrast";
        QTest::newRow("cut by its card") << "cut by its card" << false << "cut";
        QTest::newRow("cut by its card, right to left") << "cut by its card" << true << "cut";
    }

    void faults()
    {
        QFETCH(QString, scene);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, expected);

        // The application's direction, as a display language sets it: painters of images made
        // while the screen is read take it too.
        auto stage = [&scene](Qt::LayoutDirection direction) {
            // Set on each call and before any widget exists, because build() reads the direction
            // while it creates labels and fields. No row therefore depends on the direction the
            // previous row left behind.
            qApp->setLayoutDirection(direction);
            auto window = std::make_unique<QWidget>();
            window->resize(360, 240);
            auto* page = new QWidget(window.get());
            page->setObjectName(QStringLiteral("page"));
            page->setAutoFillBackground(true);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, kPage);
            page->setPalette(palette);
            // The window has no layout, so the page stays 360 by 240 even if the window is given
            // another size, and the positions set by hand in build() hold.
            page->setGeometry(window->rect());
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(16, 0, 16, 16);
            // The scene is built before show(), so children outside a layout, such as the floating
            // buttons, become visible together with the window.
            build(scene, page);
            window->show();
            return window;
        };
        // A mirrored screen is read against the same screen left to right, as the walk reads it.
        std::map<QString, int> reference;
        // The gaps are read while the application still runs left to right, and the reference
        // window is gone at the end of this block. Were it still open, the switch to right-to-left
        // in the next stage() call would mirror it too.
        if (rightToLeft) {
            const auto leftToRight = stage(Qt::LeftToRight);
            QVERIFY(QTest::qWaitForWindowExposed(leftToRight.get()));
            reference = leadingGaps(leftToRight->findChild<QWidget*>(QStringLiteral("page")));
        }
        const auto window = stage(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* page = window->findChild<QWidget*>(QStringLiteral("page"));

        QStringList faults = lookAt(window.get(), page, {});
        // The leading-edge comparison needs the reference gaps, which exist for mirrored rows
        // alone.
        if (rightToLeft)
            faults << offLeadingEdge(page, reference);
        // A clean scene fails on any fault at all. A flawed one needs at least one fault of the
        // expected check, and other faults beside it do not fail the row.
        if (expected.isEmpty())
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        else
            QVERIFY2(reports(faults, expected), qPrintable(QStringLiteral("no %1 fault, only: %2").arg(expected, faults.join(QLatin1Char('\n')))));
    }
};

// Creates the application object that qApp refers to in stage(), then runs faults() once for each
// data row.
QTEST_MAIN(TestScreenCheck)
#include "tst_screen_check.moc"
