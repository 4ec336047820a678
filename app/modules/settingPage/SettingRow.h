#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QPixmap>

// One tappable row of the settings screens: an optional icon, the label, an optional chevron at
// the trailing end and a thin line under it. The whole row is the tap target; Tab reaches it and
// Space or Return press it. Its accessible name is the label.
class SettingRow : public QAbstractButton {
    Q_OBJECT
public:
    SettingRow(const QString& label, const QString& iconAsset, bool chevron, QWidget* parent = nullptr);
    void setLabelFont(const QFont& font) { m_font = font; update(); }
    // The icon's edge in design units (24 unless a row asks for another).
    void setIconEdge(int edge);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_iconAsset;
    QPixmap m_icon;
    bool m_chevron;
    QFont m_font;
};
