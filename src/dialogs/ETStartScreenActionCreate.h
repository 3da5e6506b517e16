#pragma once

#include "ETStartScreenAction.h"

class ETProductAbstract;
class ETProductType;

// Creates a product: enters the prints mode for photo prints and posters,
// the DVD mode for the slideshow, or opens a new project of the product's
// type in the editor. A group action lets the user choose one of several
// products first.
//
// A product id is the order type code or the name of a catalogue product,
// or one of the words "foto" (standard prints), "premiumfoto" (premium
// prints), "poster" and "dvd" (the DVD slideshow). A group's id lists
// several ids separated by ",".
class ETStartScreenActionCreate : public ETStartScreenAction
{
    Q_OBJECT

public:
    ETStartScreenActionCreate();
    ETStartScreenActionCreate(const QString& id, const QString& theme, bool useAssistant, const QString& frame);

    bool isGroup() const { return m_group; }
    void setGroup(bool group) { m_group = group; }
    QString id() const { return m_id; }
    QString theme() const { return m_theme; }
    QString frame() const { return m_frame; }
    bool useAssistant() const { return m_useAssistant; }

    // Whether one id can be offered: the words "foto", "premiumfoto" and
    // "poster" in any letter case always; other ids when the catalogue has
    // the product and, with a frame, frame content for its type.
    bool isProductAvailable(const QString& id) const;
    // Whether the catalogue can frame a product of the type (a content
    // product of the class "QRN5", else "LWX8").
    bool hasFrameContent(const ETProductType& type) const;
    // The text under which the chooser lists an id; empty for an id that is
    // no catalogue type code.
    QString productDisplayName(const QString& id) const;
    // Lets the user choose one of the ids (separated by ","): no dialog
    // when none or only one has a display text. The chosen id; empty when
    // there is none or the user cancelled.
    QString chooseProduct(const QString& ids) const;
    // The catalogue product whose order type code is the id; null when none.
    ETProductAbstract* product(const QString& id) const;

public slots:
    void execute() override;
    // "<id>: <theme>".
    QString description() const override;
    // Without group: isProductAvailable(id); a group is available when at
    // least one of its ids is.
    bool isAvailable() const override;

private:
    bool m_group = false;
    QString m_id;
    QString m_theme;
    QString m_frame;
    bool m_useAssistant = true;
};
