#include "ETWidgetFactory.h"

#include <QDebug>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

ETWidgetFactory* ETWidgetFactory::instance()
{
    static ETWidgetFactory* factory = new ETWidgetFactory;
    return factory;
}

QLineEdit* ETWidgetFactory::createLineEdit(int characters, QWidget* parent, const char* name, QObject* receiver)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name ? QString::fromLatin1(name) : QString());
    if (receiver) {
        edit->setFixedWidth(characters * 10);
        connectIntegrityCheck(edit, receiver);
    }
    return edit;
}

void ETWidgetFactory::connectIntegrityCheck(QLineEdit* edit, QObject* receiver)
{
    if (!edit || !receiver)
        return;
    // The forms differ in type; they share only the slot's name, so the
    // connection is made by meta method (checked here instead of at run time
    // of a string connection).
    const QMetaObject* meta = receiver->metaObject();
    const int index = meta->indexOfSlot(QMetaObject::normalizedSignature("checkIntegrity(QString)").constData());
    if (index < 0) {
        qWarning().noquote() << QStringLiteral("ETWidgetFactory::connectIntegrityCheck: %1 has no slot checkIntegrity(QString)")
                                    .arg(QString::fromLatin1(meta->className()));
        return;
    }
    QObject::connect(edit, QMetaMethod::fromSignal(&QLineEdit::textChanged), receiver, meta->method(index));
}
