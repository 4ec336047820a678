#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A picture from an "http://" or "https://" address, or from a local file path. Network pictures
// load in the background and are kept by address for the run, so a list binds its rows at once
// and a picture shows when it arrives; every widget asking for one address shares one request.
// Addresses are loaded as given, without the session token (they are plain picture addresses),
// with the usual certificate checks for https.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    // Contain: the whole picture, centred; Cover: fills the box, cropped around the centre.
    enum class Fit { Stretch, Contain, Cover };

    explicit NetworkImage(QWidget* parent = nullptr);

    // An empty source shows the background alone; a local path is read at once.
    void setSource(const QString& addressOrPath);
    QString source() const { return m_source; }
    // A picture held in memory as the bytes of its file (shown as read, the bytes never changed).
    void setBytes(const QByteArray& bytes);
    bool hasPicture() const { return !m_image.isNull(); }
    void setFit(Fit fit);
    void setBackground(const QColor& color);

    // Network pictures fetched so far (each address once while it stays cached).
    static int fetchCount();
    static void clearCache();

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setPicture(const QImage& image);

    QString m_source;
    QImage m_image;
    Fit m_fit = Fit::Stretch;
    QColor m_background = Qt::transparent;
    friend class NetworkImageLoader;
};
