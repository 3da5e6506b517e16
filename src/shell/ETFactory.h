#pragma once

#include <QColor>
#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QString>

class ETController;
class ETPushButton;
class QAbstractButton;
class QButtonGroup;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// Base of every widget factory: a factory builds the widget tree of a page,
// panel or dialog and wires its buttons to a controller, which then runs it.
// The building blocks here make every button through the installed button
// factory (ETFactoryButtonsAbstract, the composition root's), so that all
// dialogs get their buttons from one place. A factory never
// deletes what it built: the widgets belong to their parents.
//
// Receivers and members are given as the toolkit's slot signatures
// (SLOT(...)), because factories connect buttons to slots chosen at run time.
class ETFactory : public QObject
{
    Q_OBJECT

public:
    // The controller (may be null) receives the controller buttons.
    explicit ETFactory(ETController* controller);
    ~ETFactory() override;

    ETController* controller() const { return m_controller; }

    QPushButton* createPushButton(const QString& text, QWidget* parent);
    // A push button whose clicks go to the receiver's member; the shortcut
    // is set when not empty.
    QPushButton* createButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                              const QKeySequence& shortcut = QKeySequence());
    QToolButton* createToolButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                  const QKeySequence& shortcut = QKeySequence());
    QRadioButton* createRadioButton(const QString& text, QWidget* parent, QObject* receiver, const char* member);
    ETPushButton* createSpecialPushButton(QWidget* parent, const QString& imageName);
    // A push button connected to the controller; null (and a debug line)
    // without a controller.
    QPushButton* createControllerButton(const QString& text, QWidget* parent, const char* member,
                                        const QKeySequence& shortcut = QKeySequence());
    // A checkable push button in the button group, connected like
    // createButton (no shortcut).
    QPushButton* createGroupButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                   QButtonGroup* group);
    // A new exclusive button group without parent (the caller owns it).
    QButtonGroup* createButtonGroup();
    // "OK": accepts the dialog and is its default button (Return).
    QPushButton* createOkButton(QDialog* dialog);
    // "Abbrechen": rejects the dialog.
    QPushButton* createCancelButton(QDialog* dialog);
    // A label showing the picture of the name (relative to the resource
    // folder).
    QLabel* createImageLabel(QWidget* parent, const QString& imageName);

    // The appearance configuration's background and colour of a key.
    void applyAppearanceBrush(QWidget* widget, int colorKey);
    QColor appearanceColor(int colorKey);
    // A linear gradient (widget coordinates) from colour 1 at the start to
    // colour 2 at the end as the widget's filled background.
    void setBackgroundGradient(QWidget* widget, const QPoint& start, const QPoint& end, const QColor& color1,
                               const QColor& color2);
    // The same with the appearance's default gradient colours (16, 17).
    void setBackgroundGradient(QWidget* widget, const QPoint& start, const QPoint& end);
    // The gradient background itself; usable without a factory.
    static void fillWithGradient(QWidget* widget, const QPointF& start, const QPointF& end, const QColor& color1,
                                 const QColor& color2);

private:
    ETController* m_controller;
};
