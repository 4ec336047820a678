#include "toolkit/ListContainer.h"
#include "toolkit/SlimScrollBarStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace toolkit;

namespace {

// The pixels of a vertical scroll bar as drawn in its window, and the colours seen there.
struct DrawnBar {
    QImage image;
    QSet<QRgb> colours;
};

DrawnBar drawnBar(QScrollBar* bar)
{
    QWidget* window = bar->window();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    DrawnBar out;
    out.image = shot.copy(QRect(bar->mapTo(window, QPoint(0, 0)), bar->size()));
    for (int y = 0; y < out.image.height(); ++y)
        for (int x = 0; x < out.image.width(); ++x)
            out.colours.insert(out.image.pixel(x, y));
    return out;
}

}  // namespace

class TestScrollBars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(new SlimScrollBarStyle); }

    // A list and any other scrolling area draw one and the same slim bar: 8 pixels wide, no
    // arrows at its ends, the same grey handle on the page's own background; a drag on the
    // handle scrolls.
    void everyScrollAreaDrawsTheSameBar()
    {
        QWidget window;
        window.setStyleSheet(QStringLiteral("background:white;"));
        auto* row = new QHBoxLayout(&window);
        auto* list = new ListContainer(&window);
        ListContainer::RowDelegate delegate;
        delegate.create = [](int) {
            auto* label = new QLabel;
            label->setFixedHeight(60);
            return label;
        };
        delegate.bind = [](QWidget* w, int r) { static_cast<QLabel*>(w)->setText(QString::number(r)); };
        list->setDelegate(delegate);
        list->setRowCount(40);
        auto* area = new QScrollArea(&window);
        auto* tall = new QLabel(QStringLiteral("tall"));
        tall->setMinimumHeight(2400);
        area->setWidget(tall);
        area->setWidgetResizable(true);
        row->addWidget(list);
        row->addWidget(area);
        window.resize(500, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QScrollBar* bar : {list->verticalScrollBar(), area->verticalScrollBar()})
            bar->setValue((bar->minimum() + bar->maximum()) / 2);
        QApplication::processEvents();

        const DrawnBar a = drawnBar(list->verticalScrollBar());
        const DrawnBar b = drawnBar(area->verticalScrollBar());
        QCOMPARE(a.image.width(), SlimScrollBarStyle::extent);
        QCOMPARE(b.image.width(), SlimScrollBarStyle::extent);
        QCOMPARE(a.colours, b.colours);
        // With the handle in the middle, the ends show only the background: no arrows.
        const QRgb paper = a.image.pixel(0, 0);
        for (const DrawnBar* bar : {&a, &b})
            for (int y : {0, 4, bar->image.height() - 5, bar->image.height() - 1})
                for (int x = 0; x < bar->image.width(); ++x)
                    QCOMPARE(bar->image.pixel(x, y), paper);
        QVERIFY(a.colours.size() > 1);  // the handle is drawn

        QScrollBar* bar = area->verticalScrollBar();
        const int before = bar->value();
        const QPoint grip(bar->width() / 2, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(0, 60));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, 60));
        QVERIFY(bar->value() > before);
    }
};

QTEST_MAIN(TestScrollBars)
#include "tst_scroll_bars.moc"
