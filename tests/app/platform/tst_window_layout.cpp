#include "platform/VelmoraWindowsWindowLayout.h"
#include "platform/WindowChannel.h"

#include <QtTest>

// Records every call and answers as told. Not file-local: the test class below holds one, and the
// test compiles into a batch program where a member of a file-local type would give that class
// an internal type.
class LayoutRecordingChannel : public WindowChannel {
public:
    QStringList sent;
    ChannelReply::Kind answer = ChannelReply::Kind::Success;
    Future<ChannelReply> invokeMethod(const QString& method, const QVariant& argument) override
    {
        sent << method + QLatin1Char(':') + argument.toString();
        ChannelReply r;
        r.kind = answer;
        return Future<ChannelReply>::ready(r);
    }
};

namespace {

// Returns once what was queued before it (the channel's answers and what they set off) has run.
bool windowLayoutQueueRan()
{
    bool ran = false;
    Future<int>::ready(0).then(nullptr, [&ran](const int&) { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, testsupport::waitMs(20000));
}

}  // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        channel = std::make_shared<LayoutRecordingChannel>();
        WindowChannel::install(channel);
        VelmoraWindowsWindowLayout::resetForTests();
    }

    void signInThenWorkThenSignOut()
    {
        using VelmoraWindowsWindowLayout::apply;
        apply(false, QStringLiteral("/login"));
        QTRY_COMPARE(VelmoraWindowsWindowLayout::lastAcknowledged(), QStringLiteral("authentication"));
        QCOMPARE(channel->sent, QStringList {QStringLiteral("setLayout:authentication")});

        apply(true, QStringLiteral("/sale"));
        QTRY_COMPARE(VelmoraWindowsWindowLayout::lastAcknowledged(), QStringLiteral("portrait"));
        apply(true, QStringLiteral("/setting"));
        apply(true, QStringLiteral("/login"));  // a public route while signed in stays portrait
        QVERIFY(windowLayoutQueueRan());
        QCOMPARE(channel->sent.size(), 2);

        apply(false, QStringLiteral("/login"));  // forced sign-out
        QTRY_COMPARE(channel->sent.size(), 3);
        QCOMPARE(channel->sent.last(), QStringLiteral("setLayout:authentication"));
        QTRY_COMPARE(VelmoraWindowsWindowLayout::lastAcknowledged(), QStringLiteral("authentication"));
    }

    void refusedLayoutIsAskedAgain()
    {
        channel->answer = ChannelReply::Kind::Error;
        VelmoraWindowsWindowLayout::apply(false, QStringLiteral("/register"));
        QVERIFY(windowLayoutQueueRan());  // the refusal has come back
        QCOMPARE(VelmoraWindowsWindowLayout::lastAcknowledged(), QString());
        channel->answer = ChannelReply::Kind::Success;
        VelmoraWindowsWindowLayout::apply(false, QString());
        QTRY_COMPARE(VelmoraWindowsWindowLayout::lastAcknowledged(), QStringLiteral("authentication"));
        QCOMPARE(channel->sent.size(), 2);
    }

private:
    std::shared_ptr<LayoutRecordingChannel> channel;
};

QTEST_GUILESS_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
