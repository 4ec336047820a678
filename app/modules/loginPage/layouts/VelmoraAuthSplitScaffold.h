#pragma once

#include <QWidget>

// The page frame of a wide account layout: a plain white page around the given body that keeps
// its size when an on-screen keyboard opens.
class VelmoraAuthSplitScaffold : public QWidget {
    Q_OBJECT
public:
    explicit VelmoraAuthSplitScaffold(QWidget* body, QWidget* parent = nullptr);
    QWidget* body() const { return m_body; }

private:
    QWidget* m_body;
};
