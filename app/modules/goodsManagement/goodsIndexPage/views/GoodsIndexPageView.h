#pragma once

#include <QWidget>

class GoodsIndexPageController;
class QVBoxLayout;

// The catalogue index: four tiles in portrait; in landscape a side menu of the four sections
// beside a pane with the chosen section's list.
class GoodsIndexPageView : public QWidget {
    Q_OBJECT
public:
    explicit GoodsIndexPageView(QWidget* parent = nullptr);

    static bool vOrh();

    struct Section {
        int mode;
        const char* menuLabel;
        const char* tileLabel;
        const char* icon;
        const char* paneTitle;
        const char* paneAction;  // the add label of the pane's title bar, if any
    };
    static const std::vector<Section>& sections();

private:
    QWidget* vPage();
    QWidget* hPage();
    QWidget* hItemPage();
    QWidget* hItemTitle(QWidget* parent);
    void rebuildPane();

    GoodsIndexPageController* c = nullptr;
    QWidget* m_pane = nullptr;
    QVBoxLayout* m_paneLayout = nullptr;
};
