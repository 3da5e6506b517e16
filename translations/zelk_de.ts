<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<!-- The program's texts are written in German: this file translates them
     into themselves. Other languages are shipped as further files in the
     resource folder's "international/" folder. The demo edition's brand
     texts that have no fitting source text (the postal address to which a
     CD is sent) are given here; an edition's own file in its resource
     folder replaces them. -->
<context>
    <name>ETSplashScreen</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<!-- The terms' save chooser speaks German, as the program's other save
     choosers do. -->
<context>
    <name>ETWizardScreenAGB</name>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>HTML-Files (*.htm *.html);;All Files (*)</source>
        <translation>HTML-Dateien (*.htm *.html);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>ETKeyAccountTexts</name>
    <message>
        <source>Anschrift:&lt;br&gt;CompanyName&lt;br&gt;Street&lt;br&gt;City</source>
        <comment>Insert the adress to be shown when CD2Mailorder=CM is enabled</comment>
        <translation>Anschrift:&lt;br&gt;Zelk Color Fotoservice&lt;br&gt;CD-Auftragsannahme&lt;br&gt;Am Fotohof 12&lt;br&gt;51147 Köln</translation>
    </message>
</context>
</TS>
