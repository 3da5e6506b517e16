<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ThematicCategories</name>
    <message>
        <source>Farben</source>
        <translation>Farben und Töne</translation>
    </message>
    <message>
        <source>Natur</source>
        <translation>Natur und Landschaft</translation>
    </message>
    <message>
        <source>Muster</source>
        <translation>Muster und Strukturen</translation>
    </message>
    <message>
        <source>Jahreszeiten</source>
        <translation>Jahreszeiten</translation>
    </message>
    <message>
        <source>Multicolor</source>
        <translation>Mehrfarbig</translation>
    </message>
</context>
</TS>
