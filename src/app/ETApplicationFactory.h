#pragma once

#include <QMainWindow>
#include <QObject>
#include <QPointer>

// Assembles the main window once at program start: its central stack of
// mode pages (handed to the application controller) and the window itself,
// shown maximised unless a photo show was asked for.
class ETApplicationFactory : public QObject
{
    Q_OBJECT

public:
    explicit ETApplicationFactory(QObject* parent = nullptr);
    ~ETApplicationFactory() override;

    // Builds everything; called once by the composition root.
    virtual void buildMainWindow();
    // The main window, created on first use.
    virtual QMainWindow* mainWindow();
    // 0 when the main window was built; otherwise the exit status with which
    // the program start ends (255: the start-screen layout could not be read).
    int startStatus() const { return m_startStatus; }

private:
    QPointer<QMainWindow> m_mainWindow;
    int m_startStatus = 0;
};
