<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<!-- The demo edition's own words for the program's texts. The program
     installs every ".qm" file of this folder at start; this file is the
     source of "zelk_demo_de.qm" beside it (made with Qt's lrelease:
     lrelease zelk_demo_de.ts). The tips of the day name the products by the
     edition's words in place of the PRODUCT_ words. -->
<context>
    <name>ETShowTipOfTheDayDialog</name>
    <message>
        <source>mit PRODUCT_FOTO Premiumfotos gemeint sind ?</source>
        <translation>mit „ZELK Premium-Fotos“ Abzüge auf Premium-Fotopapier gemeint sind ?</translation>
    </message>
    <message>
        <source>mit PRODUCT_GIFT Geschenke gemeint sind ?</source>
        <translation>mit „ZELK Geschenke“ Tassen, Mauspads und Bilder im Rahmen mit Ihren Bildern gemeint sind ?</translation>
    </message>
    <message>
        <source>mit PRODUCT_CALENDAR Kalender gemeint sind ?</source>
        <translation>mit „ZELK Kalender“ Wand- und Tischkalender mit Ihren Bildern gemeint sind ?</translation>
    </message>
    <message>
        <source>mit PRODUCT_FOTOBOOK Fotobücher gemeint sind ?</source>
        <translation>mit „Mein ZELK FOTOBUCH“ gedruckte und gebundene Fotobücher gemeint sind ?</translation>
    </message>
    <message>
        <source>mit PRODUCT_POSTER Poster gemeint sind ?</source>
        <translation>mit „ZELK Poster“ Ihre Bilder groß von 20 x 30 bis 40 x 60 cm gemeint sind ?</translation>
    </message>
    <message>
        <source>mit PRODUCT_BUDGET_FOTO Standardfotos gemeint sind ?</source>
        <translation>mit „ZELK Standard-Fotos“ Fotoabzüge in Standard-Qualität gemeint sind ?</translation>
    </message>
    <message>
        <source>mit PRODUCT_CANVAS Leinwände gemeint sind ?</source>
        <translation>mit „ZELK Leinwand“ Ihre Bilder auf Leinwand gespannt gemeint sind ?</translation>
    </message>
</context>
</TS>
