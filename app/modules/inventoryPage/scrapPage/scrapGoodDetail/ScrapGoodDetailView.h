#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

class ScrapGoodDetailController;
class QGridLayout;
class QStackedWidget;

// The line page of a damage report: five fields (goods, quantity, discounted price, full price,
// loss value), the line's photos and the photo button with its choice sheet. Esc leaves like
// the back arrow only while the typed fields are as the page filled them.
class ScrapGoodDetailView : public QWidget, public toolkit::BackAction {
    Q_OBJECT
public:
    static constexpr int photoEdge = 150;

    explicit ScrapGoodDetailView(QWidget* parent = nullptr);

    bool runBack() override;

    // The photo button: the choice sheet, or the toast when the line has three photos.
    void pushImage();

private:
    QWidget* buildContent();
    void buildPhotos();

    ScrapGoodDetailController* c = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_photos = nullptr;
    QGridLayout* m_photoGrid = nullptr;
};
