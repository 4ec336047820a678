#pragma once

#include <QColor>
#include <QWidget>

// The left part of a wide account layout: the brand colour with the brand picture in its centre,
// scaled to fit within 112 x 128 with 16 around it.
class VelmoraDesktopAuthBrandPane : public QWidget {
    Q_OBJECT
public:
    VelmoraDesktopAuthBrandPane(const QString& brandImage, const QColor& color, const QString& key, QWidget* parent = nullptr);
    // Where the picture is drawn, for the current size.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_image;
    QColor m_color;
};
