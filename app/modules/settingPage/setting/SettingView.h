#pragma once

#include <QWidget>

class SettingController;

// "Setting": the account and software-information rows, the user's e-mail address, the version
// and the exit button; a progress indicator until the user is known.
class SettingView : public QWidget {
    Q_OBJECT
public:
    explicit SettingView(QWidget* parent = nullptr);

private:
    QWidget* buildBody();
    SettingController* c;
};
