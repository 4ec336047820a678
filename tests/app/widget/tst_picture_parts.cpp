/*
 * Follows pictures through the app against a local fake server: showing them from an address or a
 * file, shrinking and uploading them, and picking them through the host's channel. The server, the
 * temporary folder and the token host are shared by the tests, and initTestCase must start the
 * server before an address can be built. Scripts, recorded requests, the picture cache and the
 * picker are static or shared too, so init clears them before each test and data row; the request
 * counts rely on that. Tests script a route, act, then look at both the widget or answer and what
 * the server received.
 */
#include "FakeBackOffice.h"
#include "platform/EngineWindowChannel.h"
#include "platform/ImageFilePicker.h"
#include "services/UploadFile.h"
#include "support/SessionTestSupport.h"
#include "widget/NetworkImage.h"

#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace testsupport;

namespace {

// Encodes in memory, so no picture files are needed beside the test. PNG loses nothing, which lets
// a test compare a drawn pixel with the exact colour given here.
QByteArray pngOf(const QColor& color, const QSize& size = QSize(20, 10))
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

FakeBackOffice::Response picture(const QByteArray& bytes, int delayMs = 0)
{
    FakeBackOffice::Response r;
    r.body = bytes.toStdString();
    r.contentType = "image/png";
    r.delayMs = delayMs;
    return r;
}

// Answers the host's file dialog with the given reply.
class ScriptedChannel : public WindowChannel {
public:
    ChannelReply reply;
    QStringList methods;
    QVariant lastArgument;
    Future<ChannelReply> invokeMethod(const QString& method, const QVariant& argument) override
    {
        // Calls are recorded whatever the reply is, so a test can prove that the host was asked
        // once or not at all.
        methods << method;
        lastArgument = argument;
        return Future<ChannelReply>::ready(reply);
    }
};

}  // namespace

class TestPictureParts : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    QTemporaryDir dir;
    TestTokenHost tokenHost;

    QString address(const char* path) const { return QString::fromStdString(server.hostUrl()) + QLatin1String(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        useFakeService(server);
        // A token is in force for the whole run; without one, the check that picture requests
        // carry no token header would prove nothing.
        tokenHost.token = QStringLiteral("tok");
        // Registered by address: the host is a member of the test object, so it lives as long as
        // the tests run.
        ZorvSessionToken::registerHost(&tokenHost);
        ZorvSessionToken::setStoredTokenReader({});
        ZorvSessionToken::setLookedUp(true);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        // A picture left from an earlier test would be shown without a request and upset the
        // counts.
        NetworkImage::clearCache();
        ImageFilePicker::resetForTests();
    }

    void networkPictureLoadsOnceForManyWidgets()
    {
        server.on("GET", "/pics/red.png", [](const FakeBackOffice::Request&) { return picture(pngOf(Qt::red)); });
        // Holding the answer makes both widgets ask while the first download is still running, so
        // this covers sharing a request in flight and not just the cache.
        server.hold("/pics/red.png");
        NetworkImage a, b;
        a.setSource(address("/pics/red.png"));
        b.setSource(address("/pics/red.png"));
        QTRY_COMPARE(server.heldCount("/pics/red.png"), 1);
        QVERIFY(!a.hasPicture());  // rows never wait for their picture
        server.release("/pics/red.png");
        QTRY_VERIFY(a.hasPicture() && b.hasPicture());
        NetworkImage later;
        later.setSource(address("/pics/red.png"));
        QVERIFY(later.hasPicture());  // from the cache, at once
        // Three widgets, one request: two shared the download and the third found it in the cache.
        QCOMPARE(server.requestsTo("/pics/red.png").size(), size_t(1));
        QCOMPARE(NetworkImage::fetchCount(), 1);
        // Pictures are plain addresses: no session token travels with them.
        QVERIFY(!server.requestsTo("/pics/red.png").front().hasHeader("token"));
        QVERIFY(!server.requestsTo("/pics/red.png").front().hasHeader("offset"));
    }

    // A recycled row bound to another address keeps the later picture.
    void lateAnswerForAnEarlierAddressIsIgnored()
    {
        server.on("GET", "/pics/slow.png", [](const FakeBackOffice::Request&) { return picture(pngOf(Qt::red)); });
        server.on("GET", "/pics/fast.png", [](const FakeBackOffice::Request&) { return picture(pngOf(Qt::blue)); });
        server.hold("/pics/slow.png");
        NetworkImage row;
        // The same size as the served picture, so the pixel read at (5, 5) lies well inside it.
        row.resize(20, 10);
        row.setSource(address("/pics/slow.png"));
        // The slow request must have reached the server before the address changes, or there would
        // be no late answer to ignore.
        QTRY_COMPARE(server.heldCount("/pics/slow.png"), 1);
        row.setSource(address("/pics/fast.png"));
        QTRY_VERIFY(row.hasPicture());
        server.release("/pics/slow.png");  // the earlier address answers last
        // Without this wait the pixel could be read before the late red answer arrives, and the
        // test would pass without testing anything.
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(row.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
    }

    void sourcesThatGiveNoPicture_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing local file") << QStringLiteral("/nonexistent/picture.jpg");
        // The port is known here because QtTest calls data functions after initTestCase.
        QTest::newRow("not a picture") << QStringLiteral("http://127.0.0.1:%1/pics/text").arg(server.port());
        QTest::newRow("not found") << QStringLiteral("http://127.0.0.1:%1/pics/none.png").arg(server.port());
    }
    void sourcesThatGiveNoPicture()
    {
        QFETCH(QString, source);
        // Answers properly but with JSON, so the download works and only the decoding can fail.
        // The other rows never ask for this route.
        server.on("GET", "/pics/text", [](const FakeBackOffice::Request&) { return FakeBackOffice::json(Json::object()); });
        NetworkImage image;
        image.setSource(source);
        QVERIFY(waitForRequestsToEnd());  // the answer (or the failed read) has come
        QVERIFY(!image.hasPicture());
    }

    void localFileShowsAtOnce()
    {
        const QString path = dir.filePath("local.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf(Qt::green));
        file.close();
        NetworkImage image;
        image.setSource(path);
        // No waiting: a local file is read within setSource, unlike a download.
        QVERIFY(image.hasPicture());
    }

    void scaledCopyFitsWithinTheLimit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("expected");
        // The longer side is brought down to 800 and the shape is kept: 1600x1200 is halved to
        // 800x600, and 500x2000 times 0.4 is 200x800. A picture already within the limit is not
        // enlarged.
        QTest::newRow("wide") << QSize(1600, 1200) << QSize(800, 600);
        QTest::newRow("tall") << QSize(500, 2000) << QSize(200, 800);
        QTest::newRow("small stays") << QSize(300, 200) << QSize(300, 200);
    }
    void scaledCopyFitsWithinTheLimit()
    {
        QFETCH(QSize, size);
        const QString path = dir.filePath("big.png");
        QFile file(path);
        // WriteOnly truncates, so each data row replaces the big.png of the row before.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf(Qt::darkCyan, size));
        file.close();
        const QString copy = UploadFile::scaledCopy(path);
        QVERIFY(copy.endsWith(QLatin1String(".jpg")));
        QImageReader reader(copy);
        // The .jpg ending alone would not show that the PNG was really encoded anew, so the reader
        // is asked for the format.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QTEST(reader.size(), "expected");
        // A source that cannot be read gives an empty path, not the original one.
        QVERIFY(UploadFile::scaledCopy(dir.filePath("absent.png")).isEmpty());
    }

    void uploadSendsTheFileAndItsFolder()
    {
        server.onEnvelope("POST", "/m/app/common/uploadFile", 200, "ok", Json {{"fileUrl", "https://cdn.example/goodsImg/1.jpg"}});
        // Only picture bytes are sent, so the file holds a real one.
        const QString path = dir.filePath("pic.jpg");
        const QByteArray bytes = pngOf(Qt::darkCyan);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The caller chooses the key and it must reach the header unchanged; a fresh one makes a
        // chance match impossible in practice.
        const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const auto answer = valueOf(UploadFile::upload(path, QStringLiteral("goodsImg"), key));
        QVERIFY(answer);
        QCOMPARE(UploadFile::fileUrlOf(*answer), QStringLiteral("https://cdn.example/goodsImg/1.jpg"));
        const auto sent = server.requestsTo("/m/app/common/uploadFile");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sent.front().header("idempotency-key")), key);
        const auto& form = sent.front().form;
        // The bytes go out exactly as they are on disk: upload does not scale or encode, which is
        // left to scaledCopy.
        QCOMPARE(form.at("file").content, bytes.toStdString());
        QCOMPARE(form.at("file").contentType, std::string("image/jpeg"));
        // The local name "pic" is not passed on: the server sees thirteen digits and the
        // extension.
        QVERIFY(QString::fromStdString(form.at("file").filename).contains(QRegularExpression(QStringLiteral("^\\d{13}\\.jpg$"))));
        QCOMPARE(sent.front().formValue("oldUrl"), std::string());
        QCOMPARE(sent.front().formValue("folderPath"), std::string("goodsImg"));
    }

    void unreadableFileSendsNothing()
    {
        // A failed read still resolves to an answer, with code -1 in place of a server's reply, so
        // callers handle it like any refused upload; fileUrlOf then gives an empty string.
        const auto answer = valueOf(UploadFile::upload(dir.filePath("gone.jpg"), QStringLiteral("goodsImg"), QStringLiteral("k")));
        QVERIFY(answer);
        QCOMPARE((*answer)["code"], Json(-1));
        QVERIFY(server.requestsTo("/m/app/common/uploadFile").empty());
        QVERIFY(UploadFile::fileUrlOf(*answer).isEmpty());
    }

    void remoteMeansAnHttpPrefix_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("remote");
        QTest::newRow("http") << "http://cdn.example/a.jpg" << true;
        QTest::newRow("https") << "https://cdn.example/a.jpg" << true;
        // Guards against a search for "http" anywhere in the text: only the start counts.
        QTest::newRow("path containing http") << "/home/user/http-pictures/a.jpg" << false;
        QTest::newRow("empty") << "" << false;
    }
    void remoteMeansAnHttpPrefix()
    {
        QFETCH(QString, source);
        QTEST(UploadFile::isRemote(source), "remote");
    }

    void pickerAsksTheHostsFileDialog_data()
    {
        // The enum travels as an int, so the table needs no meta type for it; the test casts it
        // back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("picked");
        QTest::newRow("one path") << int(ChannelReply::Kind::Success) << QVariant(QVariantList {QStringLiteral("/p/a.png")}) << "/p/a.png";
        QTest::newRow("several: the first") << int(ChannelReply::Kind::Success)
                                            << QVariant(QVariantList {QStringLiteral("/p/a.png"), QStringLiteral("/p/b.png")}) << "/p/a.png";
        // Cancelling, a reply of the wrong shape, an error and an absent plug-in all end as an
        // empty path, so callers have a single case to handle.
        QTest::newRow("cancelled") << int(ChannelReply::Kind::Success) << QVariant(QVariantList {}) << "";
        QTest::newRow("not a list") << int(ChannelReply::Kind::Success) << QVariant(QStringLiteral("/p/a.png")) << "";
        QTest::newRow("error") << int(ChannelReply::Kind::Error) << QVariant() << "";
        QTest::newRow("no plug-in") << int(ChannelReply::Kind::NotImplemented) << QVariant() << "";
    }
    void pickerAsksTheHostsFileDialog()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        auto channel = std::make_shared<ScriptedChannel>();
        channel->reply.kind = ChannelReply::Kind(kind);
        channel->reply.value = value;
        // The test keeps its own share of the channel, so it can still read the recorded calls
        // after the picker has used it.
        ImageFilePicker::installChannel(channel);
        const auto picked = valueOf(ImageFilePicker::pickImage());
        QVERIFY(picked);
        QTEST(*picked, "picked");
        QCOMPARE(channel->methods, QStringList {QStringLiteral("openFiles")});
        QVERIFY(channel->lastArgument.toMap().value(QStringLiteral("filter")).toString().contains(QLatin1String("*.jpg")));
    }

    void cameraAndMissingChannelGiveNothing()
    {
        auto channel = std::make_shared<ScriptedChannel>();
        channel->reply.kind = ChannelReply::Kind::Success;
        // A usable reply is ready on purpose: the empty result for the camera then shows that the
        // channel was not consulted, rather than that it had nothing to give.
        channel->reply.value = QVariantList {QStringLiteral("/p/a.png")};
        ImageFilePicker::installChannel(channel);
        QCOMPARE(*valueOf(ImageFilePicker::pickImage(ImageFilePicker::Source::Camera)), QString());
        QVERIFY(channel->methods.isEmpty());
        ImageFilePicker::installChannel(nullptr);
        QCOMPARE(*valueOf(ImageFilePicker::pickImage()), QString());
        // handler() returns a reference, so assigning to it swaps the dialog for a function. It
        // answers even though no channel is installed.
        ImageFilePicker::handler() = [](const QString&, const QString&) { return Future<QStringList>::ready({QStringLiteral("/demo.png")}); };
        QCOMPARE(*valueOf(ImageFilePicker::pickImage()), QStringLiteral("/demo.png"));
    }

    void channelValuesTravelBothWays()
    {
        QVariantMap map;
        map.insert(QStringLiteral("title"), QStringLiteral("Select photo"));
        map.insert(QStringLiteral("n"), qint64(3));
        map.insert(QStringLiteral("list"), QVariantList {true, 1.5, QStringLiteral("x")});
        // Only the round trip is checked, so the two conversions have to agree with each other.
        // The values cover text, a 64-bit integer and a mixed list whose 1.5 must not be cut to a
        // whole number.
        const QVariant back = EngineWindowChannel::toVariant(EngineWindowChannel::fromVariant(map));
        QCOMPARE(back.toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Select photo"));
        QCOMPARE(back.toMap().value(QStringLiteral("n")).toLongLong(), 3);
        QCOMPARE(back.toMap().value(QStringLiteral("list")).toList().at(1).toDouble(), 1.5);
        // An empty engine value becomes a null QVariant, not an empty string or zero.
        QVERIFY(EngineWindowChannel::toVariant(velmora::engine::EncodableValue()).isNull());
    }
};

QTEST_MAIN(TestPictureParts)
#include "tst_picture_parts.moc"
