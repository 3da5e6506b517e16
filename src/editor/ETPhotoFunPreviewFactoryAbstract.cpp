/*
 * Assembles the full-screen preview dialog and connects it with its controller in both directions.
 * Buttons and shortcuts call the controller's slots; the controller's signals enable the buttons,
 * set the page numbers and open or close the dialog. createWindow gets the spread's view from the
 * virtual createView, so a subclass can exchange the view and keep the rest. The window has to
 * exist before the controller's show is called, because it learns of spreads and button states
 * only through signals.
 */
#include "ETPhotoFunPreviewFactoryAbstract.h"

#include "ETPhotoFunPreviewControllerAbstract.h"
#include "ETPlatformIndependent.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

ETPhotoFunPreviewFactoryAbstract::ETPhotoFunPreviewFactoryAbstract(ETPhotoFunPreviewControllerAbstract* controller)
    : ETFactory(controller)
{
}

// The base version is a plain text widget that ignores the controller and so shows no spread; a
// subclass overrides it to show one.
QWidget* ETPhotoFunPreviewFactoryAbstract::createView(QWidget* parent, ETPhotoFunPreviewControllerAbstract*)
{
    auto* view = new QTextEdit(parent);
    setBackgroundGradient(view, QPoint(0, 1000), QPoint(0, 0));
    return view;
}

QDialog* ETPhotoFunPreviewFactoryAbstract::createWindow()
{
    // Null when the factory's controller is of another type; the window is then built in full but
    // without connections to it.
    auto* previewController = qobject_cast<ETPhotoFunPreviewControllerAbstract*>(controller());
    auto* window = new QDialog(nullptr, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    window->setObjectName(QStringLiteral("ETPhotoFunPreview"));
    setBackgroundGradient(window, QPoint(0, 1000), QPoint(0, 0));

    auto* layout = new QVBoxLayout(window);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);
    // Stretch 1 gives the view the height that the button row does not need.
    layout->addWidget(createView(window, previewController), 1);

    auto* row = new QHBoxLayout;
    auto* left = new QLabel(window);
    left->setObjectName(QStringLiteral("leftPageNumber"));
    // The fixed width keeps the tool bar in place when a label's text changes or becomes empty.
    left->setFixedWidth(100);
    auto* right = new QLabel(window);
    right->setObjectName(QStringLiteral("rightPageNumber"));
    right->setFixedWidth(100);
    auto* toolBar = new QToolBar(window);
    toolBar->setOrientation(Qt::Horizontal);
    toolBar->setMovable(false);
    row->addStretch();
    row->addWidget(left);
    row->addStretch();
    row->addWidget(toolBar);
    row->addStretch();
    row->addWidget(right);
    row->addStretch();
    layout->addLayout(row);

    const QString icons = ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/icons/editor/");
    auto addButton = [&](const char* name, const QString& icon, const QList<QKeySequence>& keys) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedWidth(30);
        button->setIcon(QIcon(icons + icon));
        toolBar->addWidget(button);
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, window);
            // The key clicks the button instead of calling the controller. click does nothing on a
            // disabled button, so Page Up on the first spread has no effect, just like the button
            // itself.
            QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
        }
        return button;
    };
    QToolButton* first = addButton("first", QStringLiteral("icon_firstpage.png"), {QKeySequence(Qt::Key_Home)});
    QToolButton* previous = addButton("previous", QStringLiteral("icon_backward.png"),
                                      {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Left)});
    QToolButton* close = addButton("close", QStringLiteral("icon_shrink.png"), {QKeySequence(Qt::Key_Escape)});
    QToolButton* next = addButton("next", QStringLiteral("icon_forward.png"),
                                  {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Right)});
    QToolButton* last = addButton("last", QStringLiteral("icon_lastpage.png"), {QKeySequence(Qt::Key_End)});
    if (!previewController)
        return window;
    using Preview = ETPhotoFunPreviewControllerAbstract;
    QObject::connect(first, &QToolButton::clicked, previewController, &Preview::gotoFirstPage);
    QObject::connect(previous, &QToolButton::clicked, previewController, &Preview::gotoPreviousPage);
    QObject::connect(close, &QToolButton::clicked, previewController, &Preview::close);
    QObject::connect(next, &QToolButton::clicked, previewController, &Preview::gotoNextPage);
    QObject::connect(last, &QToolButton::clicked, previewController, &Preview::gotoLastPage);
    // One signal serves two buttons: with no spread before the current one, both first and
    // previous are disabled. Until the first move they keep their initial enabled state.
    QObject::connect(previewController, &Preview::canGoBack, first, &QToolButton::setEnabled);
    QObject::connect(previewController, &Preview::canGoBack, previous, &QToolButton::setEnabled);
    QObject::connect(previewController, &Preview::canGoNext, next, &QToolButton::setEnabled);
    QObject::connect(previewController, &Preview::canGoNext, last, &QToolButton::setEnabled);
    QObject::connect(previewController, &Preview::showWindow, window, &QDialog::showFullScreen);
    // Closing only hides the dialog and leaves it connected, so a later showWindow opens it again.
    QObject::connect(previewController, &Preview::closeWindow, window, &QDialog::close);
    QObject::connect(previewController, &Preview::leftPageNumberChanged, left, &QLabel::setText);
    QObject::connect(previewController, &Preview::rightPageNumberChanged, right, &QLabel::setText);
    return window;
}
