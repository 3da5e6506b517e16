<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<!-- The program's texts are written in German: this file translates them
     into themselves. Other languages are shipped as further files in the
     resource folder's "international/" folder. -->
<context>
    <name>ETSplashScreen</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
</TS>
