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

private:
    QPointer<QMainWindow> m_mainWindow;
};
