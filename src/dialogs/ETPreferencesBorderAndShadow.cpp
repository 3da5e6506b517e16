/*
 * Builds an options page for the default border and shadow of pictures and exchanges the values
 * with the shared config editor. The border is held by its own controls. The shadow is held by the
 * preview: the dial, spin boxes and check box send changes to it by signals, and writeSettings()
 * stores what the preview holds, not the control readings. In the other direction, readSettings()
 * gives the stored shadow to the preview first, and showPreviewShadow() then sets the controls
 * from it.
 */
#include "ETPreferencesBorderAndShadow.h"

#include "ETColorEdit.h"
#include "ETConfigEditor.h"
#include "ETShadowConfig.h"
#include "ETShadowPreview.h"
#include "ETSunDial.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

ETPreferencesBorderAndShadow::ETPreferencesBorderAndShadow(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(5, 5, 5, 5);
    page->setSpacing(5);

    auto* borderGroup = new QGroupBox(tr("Eigenschaften der Rahmen"), this);
    auto* borderGrid = new QGridLayout(borderGroup);
    borderGrid->setSpacing(5);
    borderGrid->setContentsMargins(10, 10, 10, 10);
    borderGrid->setColumnStretch(2, 1);
    m_border = new QCheckBox(tr("Rahmen aktivieren"), borderGroup);
    borderGrid->addWidget(m_border, 0, 0);
    borderGrid->addWidget(new QLabel(tr("Breite in 1/10 mm:"), borderGroup), 1, 0);
    m_borderWidth = new QSpinBox(borderGroup);
    m_borderWidth->setRange(0, 1000);
    borderGrid->addWidget(m_borderWidth, 1, 1, Qt::AlignLeft);
    auto* colorLabel = new QLabel(tr("Farbe:"), borderGroup);
    borderGrid->addWidget(colorLabel, 2, 0);
    m_borderColor = new ETColorEdit(borderGroup);
    colorLabel->setBuddy(m_borderColor);
    borderGrid->addWidget(m_borderColor, 2, 1, Qt::AlignLeft);
    // The colour has two switches: the width turns it off at 0, and the check box turns it on or
    // off together with the width. The later signal wins.
    connect(m_borderWidth, &QSpinBox::valueChanged, this, &ETPreferencesBorderAndShadow::enableBorderColor);
    connect(m_border, &QCheckBox::toggled, m_borderWidth, &QWidget::setEnabled);
    connect(m_border, &QCheckBox::toggled, m_borderColor, &QWidget::setEnabled);
    page->addWidget(borderGroup);

    auto* shadowGroup = new QGroupBox(tr("Eigenschaften des Schattens"), this);
    auto* shadowGrid = new QGridLayout(shadowGroup);
    shadowGrid->setContentsMargins(10, 10, 10, 10);
    shadowGrid->setColumnStretch(2, 1);
    m_shadow = new QCheckBox(tr("Schatten aktivieren"), shadowGroup);
    shadowGrid->addWidget(m_shadow, 0, 0);
    shadowGrid->addWidget(new QLabel(tr("Abstand in mm:"), shadowGroup), 1, 0);
    m_distance = new QSpinBox(shadowGroup);
    // Raising the minimum to 1 moves the new spin box from 0 to 1. The preview is connected only
    // further down, so this jump does not overwrite its distance.
    m_distance->setRange(1, 20);
    m_distance->setSingleStep(1);
    m_distance->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    shadowGrid->addWidget(m_distance, 1, 1);
    shadowGrid->addWidget(new QLabel(tr("Intensität (Prozent):"), shadowGroup), 2, 0);
    m_intensity = new QSpinBox(shadowGroup);
    m_intensity->setRange(1, 100);
    m_intensity->setSingleStep(1);
    m_intensity->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    shadowGrid->addWidget(m_intensity, 2, 1);
    shadowGrid->addWidget(new QLabel(tr("Richtung:"), shadowGroup), 4, 0);
    m_dial = new ETSunDial(shadowGroup);
    m_dial->setNotchesVisible(true);
    m_dial->setRange(0, 359);
    // Lets the sun pass between 359 and 0 instead of stopping at either end.
    m_dial->setWrapping(true);
    m_dial->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_dial->setToolTip(tr("Ziehen Sie mit der Maus die Sonne um die Richtung des Schattens zu beinflussen."));
    shadowGrid->addWidget(m_dial, 5, 0);
    shadowGrid->addWidget(new QLabel(tr("Voransicht:"), shadowGroup), 4, 1);
    m_preview = new ETShadowPreview(shadowGroup, nullptr);
    // The preview always fits its whole picture.
    m_preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shadowGrid->addWidget(m_preview, 5, 1);
    page->addWidget(shadowGroup);
    page->addStretch();

    // Every change of the dial counts, also one made with the keys, so that
    // the preview (the source of the stored shadow) never misses the angle.
    connect(m_dial, &QDial::valueChanged, m_preview, &ETShadowPreview::setAngle);
    connect(m_distance, &QSpinBox::valueChanged, m_preview, &ETShadowPreview::setDistanceInMM);
    connect(m_intensity, &QSpinBox::valueChanged, m_preview, &ETShadowPreview::setIntensityInPercent);
    connect(m_shadow, &QCheckBox::toggled, m_preview, &ETShadowPreview::setShadowEnabled);
    connect(m_shadow, &QCheckBox::toggled, this, &ETPreferencesBorderAndShadow::enableShadowControls);

    // Runs after the connections are made, so that a value cut off or limited by a control gets
    // back to the preview. It gives the controls a matching state before any settings are read.
    showPreviewShadow();
}

ETPreferencesBorderAndShadow::~ETPreferencesBorderAndShadow() = default;

// Runs whenever the width changes, by the user or by readSettings(); a border of width 0 has
// nothing to colour.
void ETPreferencesBorderAndShadow::enableBorderColor(int width)
{
    m_borderColor->setEnabled(width > 0);
}

void ETPreferencesBorderAndShadow::enableShadowControls(bool on)
{
    m_dial->setEnabled(on);
    m_distance->setEnabled(on);
    m_intensity->setEnabled(on);
}

void ETPreferencesBorderAndShadow::showPreviewShadow()
{
    // A local copy: setting the controls below sends signals that change the preview, and the
    // later lines must still see the values from before.
    const ETShadowConfig shadow = m_preview->shadowConfig();
    // Whole millimetres and whole percent, both cut off; a changed reading
    // reaches the preview through the spin boxes' signals.
    m_shadow->setChecked(shadow.enabled() != 0);
    // The config counts in tenths of a millimetre: 25 gives 2. Below 10 the division gives 0,
    // which the spin box raises to its minimum of 1.
    m_distance->setValue(shadow.distance() / 10);
    // Scales 0 to 255 down to percent, multiplying first because integer division would otherwise
    // give 0 for everything below 255: 128 * 100 / 255 is 50. A result of 0 is raised to 1 by the
    // spin box.
    m_intensity->setValue(shadow.intensity() * 100 / 255);
    m_dial->setValue(shadow.angle());
    // Called directly because toggled is sent only on a change: a new check box is already off, so
    // a disabled shadow would leave the other controls enabled.
    enableShadowControls(shadow.enabled() != 0);
}

void ETPreferencesBorderAndShadow::readSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    const int width = editor->defaultBorderWidth();
    // There is no separate flag for the border; a stored width above 0 means it is on.
    m_border->setChecked(width > 0);
    m_borderWidth->setValue(width);
    // Set directly, since a stored 0 on a new page changes neither the check box nor the spin box,
    // so no signal would disable these two.
    m_borderWidth->setEnabled(width > 0);
    m_borderColor->setEnabled(width > 0);
    m_borderColor->setColor(editor->defaultBorderColor());
    // Must come before showPreviewShadow(), which reads the shadow back from the preview.
    m_preview->setShadowConfig(editor->defaultShadow());
    showPreviewShadow();
}

void ETPreferencesBorderAndShadow::writeSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    editor->setDefaultBorderColor(m_borderColor->color());
    // An unticked border is stored as width 0, whatever the spin box shows, and is read back as
    // off. With 15 in the box, ticked stores 15 and unticked stores 0.
    editor->setDefaultBorderWidth(m_border->isChecked() ? m_borderWidth->value() : 0);
    editor->setDefaultShadow(m_preview->shadowConfig());
    editor->save();
}
