<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>enlarger</name>
    <message>
        <source>数値地図がまだ読み込まれていません</source>
        <translation>No elevation sheet has been opened yet</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>最近使った数値地図</source>
        <translation>Recent Sheets</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 %2&lt;/b&gt;&lt;p&gt;%3&lt;/p&gt;&lt;p&gt;ライセンス: まだ定められていません（配布の条件は開発者に確認してください）&lt;/p&gt;&lt;p&gt;データ: 国土地理院の数値地図（標高）の形式のファイルを読みます。同梱のサンプルは地形を合成したもので、実測のデータではありません。&lt;/p&gt;</source>
        <translation>&lt;b&gt;%1 %2&lt;/b&gt;&lt;p&gt;%3&lt;/p&gt;&lt;p&gt;Licence: not decided yet (ask the developers about the terms of distribution)&lt;/p&gt;&lt;p&gt;Data: reads files in the format of the Geospatial Information Authority of Japan&apos;s digital elevation sheets. The bundled samples are synthetic terrain, not surveyed data.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
