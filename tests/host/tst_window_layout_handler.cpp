/*
 * Drives WindowLayoutHandler with a fake window and a recording result, to check which method
 * calls move the window, where to, and what reply goes back. The handler is expected to turn a
 * known layout name into an outer rectangle centred in the work area and to send one reply whether
 * or not it moves anything. FakeWindow supplies the dpi and work area and records the bounds set,
 * RecordingResult keeps the reply bytes, and the tests compare both.
 */
#include "WindowLayoutHandler.h"

#include <QtTest>

using namespace velmora::engine;
// Qt Test passes column values through the meta-type system, so this type must be declared,
// outside a namespace, before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(EncodableValue)

namespace {

// A window with a 8-pixel frame and a 31-pixel caption per 96 dpi, on one work area.
class FakeWindow : public LayoutWindow {
public:
    bool handle = true;
    unsigned windowDpi = 96;
    std::optional<WindowMetrics::Rect> area = WindowMetrics::Rect {0, 0, 1920, 1040};
    std::vector<WindowMetrics::Rect> moves;

    bool hasNativeWindow() const override { return handle; }
    unsigned dpi() const override { return windowDpi; }
    // 16 is the frame on two sides, 39 the caption of 31 plus the bottom frame of 8. At 120 dpi
    // they become 20 and 48.75, rounded to 49.
    WindowMetrics::Size outerSizeForClient(WindowMetrics::Size client, unsigned dpi) const override
    {
        return {client.width + WindowMetrics::mulDiv(16, int(dpi), 96),
                client.height + WindowMetrics::mulDiv(39, int(dpi), 96)};
    }
    std::optional<WindowMetrics::Rect> workArea() const override { return area; }
    void setOuterBounds(const WindowMetrics::Rect& bounds) override { moves.push_back(bounds); }
};

class RecordingResult : public MethodResult {
public:
    std::vector<ByteList> sent;
    // Decodes the first message. front needs a non-empty list, so check the size of sent before
    // calling this; bytes that do not decode give a default reply.
    MethodReply reply() const
    {
        const auto decoded = StandardMethodCodec::decodeReply(sent.front().data(), sent.front().size());
        return decoded ? *decoded : MethodReply {};
    }

protected:
    void send(const ByteList& bytes) override { sent.push_back(bytes); }
};

}  // namespace

class tst_window_layout_handler : public QObject {
    Q_OBJECT
private slots:
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void otherMethodsAreNotImplemented();
    void resizesAndCentres_data();
    void resizesAndCentres();
    void sameLayoutTwiceMovesTwice();
    void withoutWindowOrMonitorNothingMoves();
};

void tst_window_layout_handler::badArgumentsAreRefused_data()
{
    QTest::addColumn<EncodableValue>("argument");
    QTest::newRow("capital P") << EncodableValue("Portrait");
    QTest::newRow("empty text") << EncodableValue("");
    QTest::newRow("blank after") << EncodableValue("portrait ");
    QTest::newRow("a number") << EncodableValue(1);
    QTest::newRow("none") << EncodableValue();
    // The argument itself must be the text: a list that holds a valid name is refused as well.
    QTest::newRow("a list") << EncodableValue(EncodableList {"portrait"});
}

void tst_window_layout_handler::badArgumentsAreRefused()
{
    QFETCH(EncodableValue, argument);
    FakeWindow window;
    RecordingResult result;
    WindowLayoutHandler(window, {"setLayout", argument}, result);
    QCOMPARE(result.sent.size(), std::size_t(1));
    const MethodReply reply = result.reply();
    QCOMPARE(int(reply.kind), int(MethodReply::Kind::Error));
    QCOMPARE(reply.errorCode, std::string("invalid_layout"));
    QVERIFY(reply.errorMessage == EncodableValue("Unsupported window layout"));
    QVERIFY(reply.errorDetails.isNull());
    QVERIFY(window.moves.empty());
}

void tst_window_layout_handler::otherMethodsAreNotImplemented()
{
    FakeWindow window;
    RecordingResult result;
    WindowLayoutHandler(window, {"setSize", "portrait"}, result);
    // Not implemented is one message of zero length, which differs from no message. The argument
    // is a valid layout, so the method name alone causes this.
    QCOMPARE(result.sent, std::vector<ByteList> {ByteList {}});
    QVERIFY(window.moves.empty());
}

void tst_window_layout_handler::resizesAndCentres_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<uint>("dpi");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("placed");
    // 1000 x 620 plus the frame is 1016 x 659; the left edge is (1920 - 1016) / 2 = 452 and the
    // top 190.5, cut to 190.
    QTest::newRow("authentication 96") << "authentication" << 96u << QRect(0, 0, 1920, 1040) << QRect(452, 190, 1016, 659);
    QTest::newRow("portrait 96") << "portrait" << 96u << QRect(0, 0, 1920, 1040) << QRect(737, 100, 446, 839);
    // 537.5 rounds up to 538; the frame grows with the dpi too.
    QTest::newRow("portrait 120") << "portrait" << 120u << QRect(0, 0, 2400, 1300) << QRect(921, 125, 558, 1049);
    QTest::newRow("small screen") << "portrait" << 96u << QRect(0, 30, 1366, 738) << QRect(460, 30, 446, 738);
    // The area starts at a negative x, which is added to the centring offset: -1280 + (1280 - 446)
    // / 2 = -863.
    QTest::newRow("second monitor") << "portrait" << 96u << QRect(-1280, 0, 1280, 1024) << QRect(-863, 92, 446, 839);
}

void tst_window_layout_handler::resizesAndCentres()
{
    QFETCH(QString, layout);
    QFETCH(uint, dpi);
    QFETCH(QRect, workArea);
    QFETCH(QRect, placed);
    FakeWindow window;
    window.windowDpi = dpi;
    window.area = WindowMetrics::Rect {workArea.x(), workArea.y(), workArea.width(), workArea.height()};
    RecordingResult result;
    WindowLayoutHandler(window, {"setLayout", layout.toStdString()}, result);
    QCOMPARE(result.sent.size(), std::size_t(1));
    QCOMPARE(int(result.reply().kind), int(MethodReply::Kind::Success));
    QVERIFY(result.reply().result.isNull());
    QCOMPARE(window.moves.size(), std::size_t(1));
    const auto& r = window.moves.front();
    QCOMPARE(QRect(r.left, r.top, r.width, r.height), placed);
}

void tst_window_layout_handler::sameLayoutTwiceMovesTwice()
{
    FakeWindow window;
    for (int i = 0; i < 2; ++i) {
        RecordingResult result;
        WindowLayoutHandler(window, {"setLayout", "portrait"}, result);
        QCOMPARE(result.sent.size(), std::size_t(1));
    }
    // A repeated layout is not skipped: the second call sets the bounds again, so a window moved
    // in between would be put back.
    QCOMPARE(window.moves.size(), std::size_t(2));
}

void tst_window_layout_handler::withoutWindowOrMonitorNothingMoves()
{
    FakeWindow noWindow;
    noWindow.handle = false;
    FakeWindow noMonitor;
    noMonitor.area.reset();
    for (FakeWindow* window : {&noWindow, &noMonitor}) {
        RecordingResult result;
        WindowLayoutHandler(*window, {"setLayout", "authentication"}, result);
        // A missing window or work area is no error to the caller: success is sent and the bounds
        // are left alone.
        QCOMPARE(result.sent.size(), std::size_t(1));
        QCOMPARE(int(result.reply().kind), int(MethodReply::Kind::Success));
        QVERIFY(window->moves.empty());
    }
}

QTEST_GUILESS_MAIN(tst_window_layout_handler)
#include "tst_window_layout_handler.moc"
