#pragma once

#include "toolkit/Rx.h"

#include <QStackedWidget>

#include <functional>

// Switches a list body between a loading indicator, the retry icon and the content, following
// the owner's two flags (a null flag counts as false).
class ListPageLoadGate : public QStackedWidget {
    Q_OBJECT
public:
    ListPageLoadGate(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry, QWidget* child,
                     QWidget* parent = nullptr);
    // With a builder, the content is rebuilt each time the gate switches to it.
    ListPageLoadGate(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry,
                     std::function<QWidget*()> builder, QWidget* parent = nullptr);

    enum class Showing { Loading, Failed, Content };
    Showing showing() const;

private:
    void setUp(const RxBool* isLoading, const RxBool* loadFailed, std::function<void()> onRetry);
    void evaluate();

    const RxBool* m_isLoading = nullptr;
    const RxBool* m_loadFailed = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    QWidget* m_content = nullptr;
    std::function<QWidget*()> m_builder;
};
