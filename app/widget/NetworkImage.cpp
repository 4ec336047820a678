/*
 * Paints one picture, fitted to the widget's box, from a remote address, a local file or bytes in
 * memory. `setSource` passes remote addresses to one shared loader, which answers from its cache
 * or queues the widget on a request, while local files are decoded on the spot. Each path ends in
 * `setPicture`, which stores the image, repaints and signals a change. The loader's state has no
 * locks, so calls belong on the GUI thread.
 */
#include "widget/NetworkImage.h"

#include "services/UploadFile.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QSslConfiguration>

// Holds the pictures by address and the requests in flight, with the widgets waiting for each.
class NetworkImageLoader : public QObject {
public:
    static NetworkImageLoader& instance()
    {
        static auto* loader = new NetworkImageLoader(QCoreApplication::instance());
        return *loader;
    }

    void request(NetworkImage* widget, const QString& address)
    {
        // The cache owns this image and may drop it at a later insert; the widget keeps its own
        // implicitly shared copy.
        if (QImage* cached = m_cache.object(address)) {
            widget->setPicture(*cached);
            return;
        }
        // A reused widget must not go on showing its former picture while the new one loads.
        widget->setPicture(QImage());
        auto& waiting = m_waiting[address];
        waiting.push_back(QPointer<NetworkImage>(widget));
        // Only the first waiter starts a request. Later ones, even the same widget asking twice,
        // just join the list.
        if (waiting.size() > 1)
            return;  // already on its way
        ++m_fetches;
        QNetworkRequest request {QUrl(address)};
        request.setTransferTimeout(15000);
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(ssl);
        QNetworkReply* reply = m_manager.get(request);
        // Aborting ends the reply with an error, so an oversized picture is not cached and its
        // waiters get an empty image.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxBytes)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
            reply->deleteLater();
            QImage image;
            if (reply->error() == QNetworkReply::NoError) {
                image.loadFromData(reply->readAll());
                // Failures stay out of the cache, so a later request tries again. The cost is in
                // KiB: 4,000,000 bytes count as 3907. It is capped at the whole budget because
                // QCache refuses an object that costs more than its maximum.
                if (!image.isNull())
                    m_cache.insert(address, new QImage(image), int(qMin<qsizetype>(image.sizeInBytes() / 1024 + 1, kCacheKb)));
            }
            // The list is taken out before any widget is told, so a request made from a
            // `pictureChanged` handler starts afresh instead of joining a finished one.
            const auto waiting = m_waiting.take(address);
            for (const QPointer<NetworkImage>& w : waiting) {
                // A row bound to another address meanwhile takes nothing of this one.
                if (w && w->source() == address)
                    w->setPicture(image);
            }
        });
    }

    int fetches() const { return m_fetches; }
    void clear()
    {
        // Requests in flight carry on, and their pictures enter the cache after this.
        m_cache.clear();
        m_fetches = 0;
    }

private:
    static constexpr qint64 kMaxBytes = qint64(16) << 20;
    static constexpr int kCacheKb = 64 * 1024;

    explicit NetworkImageLoader(QObject* parent) : QObject(parent), m_cache(kCacheKb) {}

    QNetworkAccessManager m_manager {this};
    QCache<QString, QImage> m_cache;
    QHash<QString, QList<QPointer<NetworkImage>>> m_waiting;
    int m_fetches = 0;
};

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void NetworkImage::setSource(const QString& addressOrPath)
{
    // The same address without a picture goes on, so setting it again retries a failed load.
    if (addressOrPath == m_source && (hasPicture() || addressOrPath.isEmpty()))
        return;
    m_source = addressOrPath;
    if (addressOrPath.isEmpty()) {
        setPicture(QImage());
    } else if (UploadFile::isRemote(addressOrPath)) {
        NetworkImageLoader::instance().request(this, addressOrPath);
    } else {
        QImageReader reader(addressOrPath);
        // Turns the picture as the orientation stored in the file asks.
        reader.setAutoTransform(true);
        setPicture(reader.read());
    }
}

void NetworkImage::setFit(Fit fit)
{
    m_fit = fit;
    update();
}

void NetworkImage::setBackground(const QColor& color)
{
    m_background = color;
    update();
}

int NetworkImage::fetchCount()
{
    return NetworkImageLoader::instance().fetches();
}

void NetworkImage::clearCache()
{
    NetworkImageLoader::instance().clear();
}

void NetworkImage::setBytes(const QByteArray& bytes)
{
    // With the source empty, a network picture still on its way no longer matches and cannot
    // replace these bytes.
    m_source.clear();
    setPicture(QImage::fromData(bytes));
}

void NetworkImage::setPicture(const QImage& image)
{
    // The key tells whether both share the same image data, not whether the pixels are equal. Two
    // null images both have key 0, so a failed load after the blanking emits nothing.
    const bool changed = image.cacheKey() != m_image.cacheKey();
    m_image = image;
    update();
    if (changed)
        emit pictureChanged();
}

void NetworkImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);
    if (m_image.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_fit == Fit::Stretch) {
        p.drawImage(rect(), m_image);
        return;
    }
    QSize size = m_image.size();
    // A 400x200 picture in a 100x100 box becomes 100x50 for Contain and 200x100 for Cover, where
    // the clip below cuts 50 off each side.
    size.scale(this->size(), m_fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    if (m_fit == Fit::Cover)
        p.setClipRect(rect());
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    p.drawImage(target, m_image);
}
