#pragma once

class QLineEdit;
class QObject;
class QWidget;

// Makes the single-line fields of forms (customer and order-wizard forms,
// the proxy fields of the network preferences). A field that takes part in
// its form's validation gets a width of its expected number of characters
// (10 pixels each) and re-checks the form on every change.
class ETWidgetFactory
{
public:
    static ETWidgetFactory* instance();

    // A field with the parent and the object name (empty when null). With a
    // receiver, the field's width is fixed to characters x 10 pixels and its
    // changes go to the receiver's checkIntegrity(QString).
    QLineEdit* createLineEdit(int characters, QWidget* parent, const char* name, QObject* receiver);

    // Connects the field's textChanged(QString) to the receiver's slot
    // checkIntegrity(QString); nothing with a null receiver. A receiver
    // without that slot gets no connection and a warning.
    void connectIntegrityCheck(QLineEdit* edit, QObject* receiver);

private:
    ETWidgetFactory() = default;
};
