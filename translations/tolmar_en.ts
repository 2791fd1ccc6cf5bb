<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>enlarger</name>
    <message>
        <source>数値地図がまだ読み込まれていません</source>
        <translation>No elevation sheet has been opened yet</translation>
    </message>
    <message>
        <source>拡大後の標高が10000m以上になるセルがあります（%1行%2列：%3m）。
数値地図の5桁の欄には書けないため保存しません。</source>
        <translation>A cell of the enlarged sheet reaches 10000 m or more (row %1, column %2: %3 m).
The sheet&apos;s five-digit fields cannot hold it, so nothing is saved.</translation>
    </message>
    <message>
        <source>%1行目にShift-JIS（CP932）で書けない文字があります</source>
        <translation>Line %1 has characters that Shift-JIS (CP932) cannot encode</translation>
    </message>
    <message>
        <source>数値地図ファイル(*.mem)|*.mem</source>
        <translation>Elevation sheets (*.mem)|*.mem</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>数値地図を開く</source>
        <translation>Open Sheet</translation>
    </message>
    <message>
        <source>BMPで保存</source>
        <translation>Save as BMP</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>描画</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>%1の描画作業中です</source>
        <translation>Drawing %1…</translation>
    </message>
    <message>
        <source>間隔     [m]</source>
        <translation>Interval [m]</translation>
    </message>
    <message>
        <source>５０ｍより小さな間隔にして下さい。</source>
        <translation>Enter an interval of 50 m or less.</translation>
    </message>
    <message>
        <source>間隔には正の数を入力して下さい。</source>
        <translation>Enter a positive interval.</translation>
    </message>
    <message>
        <source>%1ｍ以上は白色表示</source>
        <translation>%1 m and up in white</translation>
    </message>
    <message>
        <source>%1を保存してよろしいか？</source>
        <translation>Save %1?</translation>
    </message>
    <message>
        <source>ファイル名を入力して下さい</source>
        <translation>Enter a file name</translation>
    </message>
    <message>
        <source>終了しますか</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>%1を開いてよろしいか？</source>
        <translation>Open %1?</translation>
    </message>
    <message>
        <source>%1を読み込みました</source>
        <translation>Opened %1</translation>
    </message>
    <message>
        <source>最大%1m</source>
        <translation>Max %1m</translation>
    </message>
    <message>
        <source>最小%1m</source>
        <translation>Min %1m</translation>
    </message>
    <message>
        <source>%1
%2行目の%3番目の値「%4」が範囲を超えています</source>
        <translation>%1
Value %3 of line %2, “%4”, is out of range</translation>
    </message>
    <message>
        <source>数値地図の40×40セルを5倍に補間して10mメッシュの拡大図を作る</source>
        <translation>Interpolates a 40 × 40 cell window of an elevation sheet five times into a 10 m enlarged sheet</translation>
    </message>
</context>
<context>
    <name>geo</name>
    <message>
        <source>拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、ワールドファイルは書きません</source>
        <translation>The enlarged sheet&apos;s extent cannot be told from its file name (code_X_Y.mem), so no world file is written</translation>
    </message>
</context>
<context>
    <name>geology</name>
    <message>
        <source>層厚は正の数(m)をコンマで区切って入力してください: %1</source>
        <translation>Enter the thicknesses as positive numbers (m) separated by commas: %1</translation>
    </message>
    <message>
        <source>層厚が入力されていません</source>
        <translation>No thickness was entered</translation>
    </message>
    <message>
        <source>地層は%1層までです</source>
        <translation>At most %1 beds</translation>
    </message>
</context>
<context>
    <name>sheet</name>
    <message>
        <source>書き込めませんでした（%1）</source>
        <translation>Could not write (%1)</translation>
    </message>
    <message>
        <source>数値が範囲を超えています: %1</source>
        <translation>Number out of range: %1</translation>
    </message>
    <message>
        <source>見出し行の座標の差が範囲を超えています</source>
        <translation>The header&apos;s corners are too far apart</translation>
    </message>
    <message>
        <source>数値地図には%1行が必要ですが、%2行しかありません</source>
        <translation>An elevation sheet needs %1 lines, but this file has only %2</translation>
    </message>
    <message>
        <source>UTF-8のファイルです（数値地図はShift-JIS（CP932）で書かれます）</source>
        <translation>A UTF-8 file (elevation sheets are written in Shift-JIS (CP932))</translation>
    </message>
    <message>
        <source>%1行目に文字でないバイトがあります（数値地図のテキストファイルではありません）</source>
        <translation>Line %1 has bytes that are not text (not an elevation sheet&apos;s text file)</translation>
    </message>
    <message>
        <source>%1行目にShift-JIS（CP932）として読めないバイトがあります</source>
        <translation>Line %1 has bytes that cannot be read as Shift-JIS (CP932)</translation>
    </message>
    <message>
        <source>%1行目を読めません</source>
        <translation>Cannot read line %1</translation>
    </message>
    <message>
        <source>%1行目が長すぎます（数値地図の行は1009文字です）</source>
        <translation>Line %1 is too long (the lines of an elevation sheet are 1009 characters)</translation>
    </message>
    <message>
        <source>フォルダーなので数値地図として開けません</source>
        <translation>A folder cannot be opened as an elevation sheet</translation>
    </message>
    <message>
        <source>通常のファイルではないので数値地図として開けません</source>
        <translation>Not a regular file, so it cannot be opened as an elevation sheet</translation>
    </message>
    <message>
        <source>ファイルを開けません（%1）</source>
        <translation>Cannot open the file (%1)</translation>
    </message>
    <message>
        <source>1行目（見出し）の座標が範囲を超えています</source>
        <translation>A corner in line 1 (the header) is out of range</translation>
    </message>
    <message>
        <source>%1行目の%2番目の値「%3」が範囲を超えています</source>
        <translation>Value %2 of line %1, &quot;%3&quot;, is out of range</translation>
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
    <message>
        <source>%1
PNGを作れません</source>
        <translation>%1
Cannot make the PNG</translation>
    </message>
    <message>
        <source>キャンセルされました</source>
        <translation>Cancelled</translation>
    </message>
</context>
</TS>
