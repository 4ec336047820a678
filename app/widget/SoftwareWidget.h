#pragma once

#include <QStringList>
#include <QWidget>

// The contact page: the customer-service telephone line and, in landscape windows, the hotline
// for transactions by minors. Opened without a route name over the current page; its back arrow
// closes it.
class SoftwareWidget : public QWidget {
    Q_OBJECT
public:
    explicit SoftwareWidget(QWidget* parent = nullptr);

    // Shows a new contact page over the current screen.
    static void push();

    int index = 3;  // the contact page
    QStringList titles;
    QStringList texts {QString(), QString(), QString()};

    // Fills the window it is shown in.
    QSize sizeHint() const override { return QSize(1 << 15, 1 << 15); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    bool m_portrait = true;
    bool m_built = false;
};
