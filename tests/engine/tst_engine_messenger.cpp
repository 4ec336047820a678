/*
 * Drives the messenger's C functions and the MethodChannel on top of them through a hand-run loop,
 * and checks how project paths are resolved. Sending only queues work, so a test sends, calls
 * run() to carry out delivery, handler and reply, and then reads what was collected. The messenger
 * tests circle around one rule: a sender gets a single reply, which is empty when nobody answered,
 * and a channel reports that empty reply as NotImplemented.
 */
#include "Messenger.h"
#include "MethodChannel.h"
#include "ProjectPaths.h"

#include <QtTest>

using namespace velmora::engine;

namespace {

// A messenger whose event loop is a list the test runs by hand.
struct ManualLoop {
    std::vector<std::function<void()>> tasks;
    // The messenger posts its work through this lambda, which holds the address of the loop, so a
    // ManualLoop must stay where it was built. It is declared after tasks and therefore destroyed
    // first, while the list still exists for anything it posts on the way out.
    VelmoraMessengerState messenger {[this](std::function<void()> task) { tasks.push_back(std::move(task)); }};
    void run()
    {
        while (!tasks.empty()) {
            // The batch is moved out before it runs because a task may post another, and growing
            // the vector being iterated would invalidate the loop. New tasks land in the emptied
            // list, and the outer loop picks them up until none are left.
            auto now = std::move(tasks);
            tasks.clear();
            for (auto& task : now)
                task();
        }
    }
};

// Collects replies through a plain C callback: the object's own address travels as the user data
// and is cast back in collect. It must therefore outlive any message still waiting for an answer.
// The bytes are copied, so they can be compared after the callback has returned.
struct Replies {
    std::vector<ByteList> received;
    static void collect(const std::uint8_t* bytes, size_t size, void* self)
    {
        static_cast<Replies*>(self)->received.emplace_back(bytes, bytes + size);
    }
};

}  // namespace

class tst_engine_messenger : public QObject {
    Q_OBJECT
private slots:
    void relativePathsResolveBesideTheProgram_data();
    void relativePathsResolveBesideTheProgram();
    void executableDirectoryIsThisProgramsFolder();
    void deliveryAndReplyNeverInsideTheCall();
    void channelWithoutHandlerAnswersEmpty();
    void onlyTheFirstAnswerCounts();
    void notAMethodCallNeverReachesTheHandler();
    void droppedResultAnswersNotImplemented();
    void destroyedMessengerAnswersWhoeverWaits();
};

void tst_engine_messenger::relativePathsResolveBesideTheProgram_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("app library") << "data/app.so" << "/opt/quilmar/data/app.so";
    QTest::newRow("icu data") << "data/icudtl.dat" << "/opt/quilmar/data/icudtl.dat";
    // The path is joined to the folder and then normalised: "data/.." cancels out, leaving one
    // data folder.
    QTest::newRow("dot segments") << "./data/../data/app.so" << "/opt/quilmar/data/app.so";
    QTest::newRow("absolute stays") << "/srv/app.so" << "/srv/app.so";
    // An empty path stays empty instead of turning into the program's folder.
    QTest::newRow("empty stays") << "" << "";
}

void tst_engine_messenger::relativePathsResolveBesideTheProgram()
{
    QFETCH(QString, path);
    QFETCH(QString, resolved);
    QCOMPARE(QString::fromStdString(resolveProjectPath(path.toStdString(), "/opt/quilmar")), resolved);
}

void tst_engine_messenger::executableDirectoryIsThisProgramsFolder()
{
    const QString before = QDir::currentPath();
    // Moving the working directory elsewhere makes the two folders differ, so a result based on
    // the current directory would be noticed.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    // Not the working directory: the folder of the running program.
    QCOMPARE(QString::fromStdString(executableDirectory()), QCoreApplication::applicationDirPath());
    QDir::setCurrent(before);
}

void tst_engine_messenger::deliveryAndReplyNeverInsideTheCall()
{
    ManualLoop loop;
    int handled = 0;
    // The lambda captures nothing, so that it can convert to the C function pointer; the counter
    // reaches it through the user data pointer instead.
    auto handler = [](VelmoraMessengerRef messenger, const VelmoraMessage* message, void* count) {
        ++*static_cast<int*>(count);
        const std::uint8_t answer[] = {0x00, 0x00};
        velmora_messenger_send_response(messenger, message->response_handle, answer, sizeof answer);
    };
    velmora_messenger_set_callback(&loop.messenger, "c", handler, &handled);
    Replies replies;
    const std::uint8_t bytes[] = {1, 2, 3};
    QVERIFY(velmora_messenger_send(&loop.messenger, "c", bytes, sizeof bytes, &Replies::collect, &replies));
    // The send has already returned, yet the handler has not run; it does so only once the loop is
    // driven.
    QCOMPARE(handled, 0);
    loop.run();
    QCOMPARE(handled, 1);
    QCOMPARE(replies.received, (std::vector<ByteList> {{0x00, 0x00}}));

    // Removing the handler leaves the channel without one.
    velmora_messenger_set_callback(&loop.messenger, "c", nullptr, nullptr);
    // The second send finds no handler, so the count stays at 1 and the sender receives an empty
    // reply instead of waiting forever.
    velmora_messenger_send(&loop.messenger, "c", bytes, sizeof bytes, &Replies::collect, &replies);
    loop.run();
    QCOMPARE(handled, 1);
    QCOMPARE(replies.received.back(), ByteList {});
}

void tst_engine_messenger::channelWithoutHandlerAnswersEmpty()
{
    ManualLoop loop;
    MethodChannel channel(&loop.messenger, "quilmar/velmora_window");
    std::optional<MethodReply> reply;
    QVERIFY(channel.invokeMethod("setLayout", "portrait", [&reply](const MethodReply& r) { reply = r; }));
    loop.run();
    QVERIFY(reply && reply->kind == MethodReply::Kind::NotImplemented);
}

void tst_engine_messenger::onlyTheFirstAnswerCounts()
{
    ManualLoop loop;
    auto handler = [](VelmoraMessengerRef messenger, const VelmoraMessage* message, void*) {
        const std::uint8_t first[] = {0x00, 0x02};
        // The two answers differ in their last byte, so the collected reply shows which one
        // arrived as well as that only one did.
        const std::uint8_t second[] = {0x00, 0x01};
        velmora_messenger_send_response(messenger, message->response_handle, first, sizeof first);
        velmora_messenger_send_response(messenger, message->response_handle, second, sizeof second);
    };
    velmora_messenger_set_callback(&loop.messenger, "c", handler, nullptr);
    Replies replies;
    // A null pointer with size 0 sends an empty message, which is delivered like any other.
    velmora_messenger_send(&loop.messenger, "c", nullptr, 0, &Replies::collect, &replies);
    loop.run();
    QCOMPARE(replies.received, (std::vector<ByteList> {{0x00, 0x02}}));
}

void tst_engine_messenger::notAMethodCallNeverReachesTheHandler()
{
    ManualLoop loop;
    MethodChannel host(&loop.messenger, "quilmar/velmora_window");
    int calls = 0;
    host.setMethodCallHandler([&calls](const MethodCall&, std::unique_ptr<MethodResult> result) {
        ++calls;
        result->success();
    });
    Replies replies;
    // These bytes do not decode as a method call, so the channel sends an empty reply itself and
    // leaves the handler alone.
    const std::uint8_t garbage[] = {0x05, 0x09, 's'};
    velmora_messenger_send(&loop.messenger, "quilmar/velmora_window", garbage, sizeof garbage, &Replies::collect, &replies);
    loop.run();
    QCOMPARE(calls, 0);
    QCOMPARE(replies.received, std::vector<ByteList> {ByteList {}});
}

void tst_engine_messenger::droppedResultAnswersNotImplemented()
{
    ManualLoop loop;
    MethodChannel host(&loop.messenger, "c");
    // The handler ignores its result object, which is destroyed when the handler returns; that
    // destruction answers for it, so the caller is not left waiting.
    host.setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult>) {});
    // A second channel with the same name on the same messenger plays the calling side.
    MethodChannel app(&loop.messenger, "c");
    std::optional<MethodReply> reply;
    app.invokeMethod("anything", nullptr, [&reply](const MethodReply& r) { reply = r; });
    loop.run();
    QVERIFY(reply && reply->kind == MethodReply::Kind::NotImplemented);
}

void tst_engine_messenger::destroyedMessengerAnswersWhoeverWaits()
{
    // Declared outside the block so that it is still alive when the messenger's destruction calls
    // collect.
    Replies replies;
    {
        ManualLoop loop;
        // The handler keeps the message unanswered, as an asynchronous handler would.
        velmora_messenger_set_callback(&loop.messenger, "c", [](VelmoraMessengerRef, const VelmoraMessage*, void*) {}, nullptr);
        velmora_messenger_send(&loop.messenger, "c", nullptr, 0, &Replies::collect, &replies);
        loop.run();
        QVERIFY(replies.received.empty());
    }
    // Nothing can run the loop after the block ends, so the empty reply has to be delivered during
    // the destruction itself.
    QCOMPARE(replies.received, std::vector<ByteList> {ByteList {}});
}

QTEST_GUILESS_MAIN(tst_engine_messenger)
#include "tst_engine_messenger.moc"
