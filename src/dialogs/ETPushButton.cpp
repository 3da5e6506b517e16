/*
 * Paints a button from a set of state pictures and keeps the application's override cursor in step
 * with the pointer. Every way of setting pictures ends in replaceImages(), which swaps the one
 * owned set; paintEvent() then chooses by the enabled, down, checked and hover state. enterEvent()
 * pushes and counts a cursor; leaveEvent(), endHoverWhenDisabled() and the destructor pop what was
 * counted. An attached action drives the enabled state and, without pictures, the text and tool
 * tip through actionChanged().
 */
#include "ETPushButton.h"

#include "ETButtonImageSet.h"
#include "ETPlatformIndependent.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QPainter>

ETPushButton::ETPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

ETPushButton::ETPushButton(QWidget* parent, QAction* action)
    : QPushButton(parent)
{
    // A virtual call in a constructor runs this class's setAction(), even while a subclass object
    // is being built.
    setAction(action);
}

ETPushButton::ETPushButton(QWidget* parent, const QString& imageName)
    : QPushButton(parent)
{
    if (!imageName.isEmpty())
        setImageName(imageName);
}

ETPushButton::~ETPushButton()
{
    // The override cursor stack belongs to the whole application, so a button deleted under the
    // pointer has to pop its own entries or the hand cursor would stay everywhere.
    if (m_hover)
        releaseCursors();
    delete m_images;
}

// Takes ownership of the set. sizeHint() depends on the normal picture, so the layout must be told
// to ask again.
void ETPushButton::replaceImages(ETButtonImageSet* images)
{
    delete m_images;
    m_images = images;
    updateGeometry();
    update();
}

void ETPushButton::setImageName(const QString& name)
{
    const QString folder = QStringLiteral("icons/head/buttons/") + name;
    // The first file of a state that exists, else the second.
    const auto stateFile = [&folder](const char* first, const char* second) {
        const QFileInfo preferred(ETPlatformIndependent::instance()->resourcePath(folder + QLatin1String(first)));
        if (preferred.exists())
            return preferred;
        // The second name is returned unchecked: for the name "ok" without ok_a.png the normal
        // state gets ok_normal.png, whether or not that file exists.
        return QFileInfo(ETPlatformIndependent::instance()->resourcePath(folder + QLatin1String(second)));
    };
    auto* images = new ETButtonImageSet;
    images->setNormalFile(stateFile("_a.png", "_normal.png"));
    images->setDownFile(stateFile("_c.png", "_down.png"));
    images->setOverFile(stateFile("_b.png", "_over.png"));
    images->setDisabledFile(stateFile("_d.png", "_disabled.png"));
    replaceImages(images);
}

void ETPushButton::setImages(const ETButtonImageSet& images)
{
    replaceImages(new ETButtonImageSet(images));
}

void ETPushButton::setImageFiles(const QFileInfo& normal, const QFileInfo& pressed, const QFileInfo& hover)
{
    auto* images = new ETButtonImageSet;
    images->setNormalFile(normal);
    images->setDownFile(pressed);
    images->setOverFile(hover);
    replaceImages(images);
}

void ETPushButton::setUrl(const QUrl& address)
{
    m_url = address;
    // The unique connection keeps a second setUrl() from reporting each click twice.
    connect(this, &QPushButton::clicked, this, &ETPushButton::sendUrlSignal, Qt::UniqueConnection);
}

void ETPushButton::sendUrlSignal()
{
    if (!m_url.isEmpty())
        emit urlClicked(m_url);
}

QSize ETPushButton::sizeHint() const
{
    if (m_images) {
        const QImage normal = m_images->normalImage();
        if (!normal.isNull())
            return normal.size();
    }
    return QPushButton::sizeHint();
}

void ETPushButton::releaseCursors()
{
    while (m_cursorCount > 0) {
        QApplication::restoreOverrideCursor();
        --m_cursorCount;
    }
}

void ETPushButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled()) {
        QApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        m_hover = true;
        ++m_cursorCount;
        update();
        emit mouseOver(m_index);
    }
    QWidget::enterEvent(event);
}

void ETPushButton::leaveEvent(QEvent* event)
{
    // mouseOut() is sent once per counted cursor and so balances the mouseOver() signals of
    // enterEvent().
    if (isEnabled() && m_hover) {
        while (m_cursorCount > 0) {
            QApplication::restoreOverrideCursor();
            --m_cursorCount;
            emit mouseOut();
        }
        m_hover = false;
        update();
    }
    QWidget::leaveEvent(event);
}

// leaveEvent() ignores a disabled button, so the hover has to end here, at the moment of
// disabling. A second call finds m_hover false and does nothing.
void ETPushButton::endHoverWhenDisabled()
{
    if (m_hover && !isEnabled()) {
        releaseCursors();
        m_hover = false;
        update();
    }
}

void ETPushButton::setEnabled(bool on)
{
    QPushButton::setEnabled(on);
    endHoverWhenDisabled();
}

void ETPushButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // This event also arrives when a parent is disabled or setEnabled() is called through a
    // QWidget pointer, which bypasses the override above.
    if (event->type() == QEvent::EnabledChange)
        endHoverWhenDisabled();
}

void ETPushButton::paintEvent(QPaintEvent* event)
{
    if (!m_images) {
        QPushButton::paintEvent(event);
        return;
    }
    QImage picture;
    if (!isEnabled())
        picture = m_images->disabledImage();
    else if (isDown() || isChecked())
        picture = m_images->downImage();
    else if (m_hover)
        picture = m_images->overImage();
    else
        picture = m_images->normalImage();

    // The button is always exactly as large as its picture; a missing
    // picture makes it 0 x 0, which hides it.
    setFixedSize(picture.size());
    if (picture.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture);
}

void ETPushButton::setAction(QAction* action)
{
    // The button carries one action at a time: the old one is cut off in both directions, else a
    // click would trigger both.
    const QList<QAction*> carried = actions();
    for (QAction* old : carried) {
        disconnect(this, nullptr, old, nullptr);
        disconnect(old, nullptr, this, nullptr);
        removeAction(old);
    }
    if (!action)
        return;
    addAction(action);
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, this, &ETPushButton::actionChanged);
    // changed() reports later changes only, so the present state is fetched once here.
    updateFromAction(action);
}

void ETPushButton::updateFromAction(QAction* action)
{
    if (!action)
        return;
    setEnabled(action->isEnabled());
    if (!m_images) {
        setText(action->text());
        setToolTip(action->toolTip());
    }
}

void ETPushButton::actionChanged()
{
    const QList<QAction*> carried = actions();
    for (QAction* action : carried)
        updateFromAction(action);
}
