<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>cutfiles</name>
    <message>
        <source>%1m間隔ではこの数値地図に%2枚の層ができます。作るのは%3枚までなので、%4m以上の間隔を選んでください</source>
        <translation>an interval of %1 m gives %2 layers on this sheet; at most %3 are made, so choose an interval of at least %4 m</translation>
    </message>
    <message>
        <source>%1m間隔ではこの数値地図の切り抜き線の角が%2を超えます（%3枚中%4枚目で超えます）。型紙が大きくなりすぎるので、間隔を大きくしてください</source>
        <translation>an interval of %1 m gives cut outlines of more than %2 corners on this sheet (passed at layer %4 of %3), too large for the cut files: choose a larger interval</translation>
    </message>
    <message>
        <source>縮尺1:%1では型紙が%2ページ（1枚%3ページ）になります。印刷するのは%4ページまでなので、1:%5以下の縮尺を選んでください</source>
        <translation>at 1:%1 the printable templates take %2 pages (%3 a layer); at most %4 are made, so choose 1:%5 or a smaller scale</translation>
    </message>
    <message>
        <source>通常のファイルではないので置き換えません</source>
        <translation>not a regular file, so it is not replaced</translation>
    </message>
    <message>
        <source>%1には%2の型紙と同じ名前で型紙ではないファイル（%3）があり、新しい模型と混ざります。それらを取り除くか、別のフォルダを選んでください</source>
        <translation>%1 holds files named as cut files of %2 that are not cut files (%3), which would be mixed with the new model: remove them or choose another folder</translation>
    </message>
    <message>
        <source>%1枚目の%2 x %3 mmの部品は%4 x %5 mmの板に入りません。1:%6以下の縮尺を選んでください</source>
        <translation>a piece of layer %1, %2 x %3 mm, does not fit the bed of %4 x %5 mm: choose 1:%6 or a smaller scale</translation>
    </message>
    <message>
        <source>縮尺1:%1&#x3000;左の四角が10mm角でなければ、この縮尺では印刷されていません</source>
        <translation>scale 1:%1 — if the square on the left is not 10 mm across, this page was not printed to scale</translation>
    </message>
    <message>
        <source>セルが%1 x %2 mmの台より大きいので、立体を分けられません</source>
        <translation>a cell is larger than the bed of %1 x %2 mm, so the solid cannot be split for it</translation>
    </message>
    <message>
        <source>地層%1</source>
        <translation>bed %1</translation>
    </message>
</context>
<context>
    <name>downloads</name>
    <message>
        <source>%1には%2枚の数値地図があります。開く数値地図を選んでください</source>
        <translation>%1 holds %2 sheets; choose the sheet to open</translation>
    </message>
    <message>
        <source>基盤地図情報の数値標高モデルとして読めません</source>
        <translation>cannot be read as the agency&apos;s elevation model download (基盤地図情報 数値標高モデル)</translation>
    </message>
    <message>
        <source>変換した数値地図%1を保存しますか？
測地系（%2）は横の.datumファイルに書きます</source>
        <translation>Save the converted sheet %1?
Its datum (%2) is written in a .datum file beside it</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>数値地図ファイル(*.mem)|*.mem</source>
        <translation>Elevation sheets (*.mem)|*.mem</translation>
    </message>
</context>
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
        <translation>White from%1m</translation>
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
        <translation>Hi %1m</translation>
    </message>
    <message>
        <source>最小%1m</source>
        <translation>Lo %1m</translation>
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
    <message>
        <source>基盤地図情報を開く</source>
        <translation>Open Agency Download</translation>
    </message>
    <message>
        <source>基盤地図情報 数値標高モデル(*.zip *.xml)|*.zip;*.xml</source>
        <translation>Agency elevation model downloads (*.zip *.xml)|*.zip;*.xml</translation>
    </message>
</context>
<context>
    <name>geo</name>
    <message>
        <source>拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、ワールドファイルは書きません</source>
        <translation>The enlarged sheet&apos;s extent cannot be told from its file name (code_X_Y.mem), so no world file is written</translation>
    </message>
    <message>
        <source>A→Bの方位 %1°（真北から時計回り）</source>
        <translation>bearing A→B %1° clockwise from true north</translation>
    </message>
    <message>
        <source>A→Bの方位 %1°（地図の上から時計回り）</source>
        <translation>bearing A→B %1° clockwise from the map&apos;s up</translation>
    </message>
    <message>
        <source>面：走向 %1、傾斜 %2</source>
        <translation>plane: strike %1, dip %2</translation>
    </message>
    <message>
        <source>面（地上）：走向 %1、傾斜 %2（窓の欄：%3 %4）</source>
        <translation>plane on the ground: strike %1, dip %2 (the window&apos;s boxes: %3 %4)</translation>
    </message>
    <message>
        <source>視傾斜 %1°（%2の方へ下がる）</source>
        <translation>apparent dip %1°, down towards %2</translation>
    </message>
    <message>
        <source>視傾斜 %1°</source>
        <translation>apparent dip %1°</translation>
    </message>
    <message>
        <source>垂直誇張 %1倍</source>
        <translation>vertical exaggeration ×%1</translation>
    </message>
    <message>
        <source>距離 (km)</source>
        <translation>distance (km)</translation>
    </message>
    <message>
        <source>標高 (m)</source>
        <translation>elevation (m)</translation>
    </message>
    <message>
        <source>- - - 面</source>
        <translation>- - - the plane</translation>
    </message>
    <message>
        <source>距離と方位は窓の%1 m四方のセルで測っています</source>
        <translation>distances and bearing measured on the windows&apos; square %1 m cells</translation>
    </message>
    <message>
        <source>数値地図の位置がわからないので、距離と方位は%1 m四方のセルで測っています</source>
        <translation>where this sheet lies is not known: distances and bearing measured on square %1 m cells</translation>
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
    <message>
        <source>地層の厚さの合計は%1mまでです</source>
        <translation>The beds together may be at most %1 m thick</translation>
    </message>
</context>
<context>
    <name>geomap</name>
    <message>
        <source>units[%1]（%2）</source>
        <translation>units[%1] (%2)</translation>
    </message>
    <message>
        <source>contacts[%1]（%2の基底）</source>
        <translation>contacts[%1] (base of %2)</translation>
    </message>
    <message>
        <source>faults[%1]（%2）</source>
        <translation>faults[%1] (%2)</translation>
    </message>
    <message>
        <source>凡例（上ほど新しい）</source>
        <translation>Legend (youngest at the top)</translation>
    </message>
    <message>
        <source>地層境界</source>
        <translation>contact</translation>
    </message>
    <message>
        <source>不整合</source>
        <translation>unconformity</translation>
    </message>
    <message>
        <source>断層（ひげは落ちた側）</source>
        <translation>fault (ticks on the downthrown side)</translation>
    </message>
    <message>
        <source>走向・傾斜</source>
        <translation>strike and dip</translation>
    </message>
    <message>
        <source>構造等高線: %1の基底、%2m間隔</source>
        <translation>structure contours: base of %1, every %2 m</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>地質図のファイルとしては大きすぎます（%1バイトまで）</source>
        <translation>too large for a map file (at most %1 bytes)</translation>
    </message>
    <message>
        <source>JSONとして読めません（%1行%2桁）: %3</source>
        <translation>not JSON (line %1, column %2): %3</translation>
    </message>
    <message>
        <source>項目 %1 が1つの項目の中に2度あります</source>
        <translation>%1 is given twice in one entry</translation>
    </message>
    <message>
        <source>この項目には使えません（使える項目: %1, comment）</source>
        <translation>is no field here (its fields: %1, comment)</translation>
    </message>
    <message>
        <source>文字列で書いてください</source>
        <translation>wants a text</translation>
    </message>
    <message>
        <source>ありません</source>
        <translation>is missing</translation>
    </message>
    <message>
        <source>数値で書いてください</source>
        <translation>wants a number</translation>
    </message>
    <message>
        <source>%1から%2までの数値で書いてください</source>
        <translation>wants a number from %1 to %2</translation>
    </message>
    <message>
        <source>true か false で書いてください</source>
        <translation>wants true or false</translation>
    </message>
    <message>
        <source>配列で書いてください</source>
        <translation>wants an array [...]</translation>
    </message>
    <message>
        <source>位置は [x, y]（地図のピクセル）か {&quot;lon&quot;: 経度, &quot;lat&quot;: 緯度} で書いてください。標高は3つ目の数か &quot;z&quot; で書けます</source>
        <translation>wants a position [x, y] in map pixels or {&quot;lon&quot;: longitude, &quot;lat&quot;: latitude}; an elevation may follow as a third number or as &quot;z&quot;</translation>
    </message>
    <message>
        <source>points の3点か、at と strike と dip か、どちらか一方で面を与えてください</source>
        <translation>give the plane by three points or by at, strike and dip, not both</translation>
    </message>
    <message>
        <source>3点を与えてください</source>
        <translation>wants three points</translation>
    </message>
    <message>
        <source>ありません（面は at と strike と dip か、points の3点で与えます）</source>
        <translation>is missing (a plane is given by at, strike and dip, or by three points)</translation>
    </message>
    <message>
        <source>{&quot;name&quot;: …} の形で書いてください</source>
        <translation>wants an entry {&quot;name&quot;: …}</translation>
    </message>
    <message>
        <source>色は #rrggbb の形で書いてください: %1</source>
        <translation>wants a colour as #rrggbb, not %1</translation>
    </message>
    <message>
        <source>層厚は正の数(m)で書いてください</source>
        <translation>wants positive thicknesses in metres</translation>
    </message>
    <message>
        <source>層厚の合計は%1mまでです</source>
        <translation>the beds together may be at most %1 m thick</translation>
    </message>
    <message>
        <source>方位は N、NE、E、SE、S、SW、W、NW のどれかで書いてください: %1</source>
        <translation>wants a compass point (N, NE, E, SE, S, SW, W, NW), not %1</translation>
    </message>
    <message>
        <source>{&quot;pitch&quot;: &quot;40E&quot;, &quot;distance&quot;: 120} の形で書いてください</source>
        <translation>wants {&quot;pitch&quot;: &quot;40E&quot;, &quot;distance&quot;: 120}</translation>
    </message>
    <message>
        <source>ピッチは角度と走向線の端の方位で書いてください（例: 40E）: %1</source>
        <translation>wants the angle and the end of the strike line it is measured from, such as 40E, not %1</translation>
    </message>
    <message>
        <source>断層の変位は throw（落差）か slip（ネットスリップ）のどちらか一方で与えてください</source>
        <translation>give a fault&apos;s movement as a throw or as a slip, one of the two</translation>
    </message>
    <message>
        <source>同じ名前の地層がすでにあります</source>
        <translation>a unit of this name is listed already</translation>
    </message>
    <message>
        <source>その名前の地層は units にありません</source>
        <translation>names no unit of the map</translation>
    </message>
    <message>
        <source>最下位の地層はすべての接触面の下にあるので、基底がありません</source>
        <translation>the lowest unit lies below every contact and has no base</translation>
    </message>
    <message>
        <source>層の数だけの地層が下にありません（最下位の地層には基底がありません）</source>
        <translation>there are not as many units below as beds (the lowest unit has no base)</translation>
    </message>
    <message>
        <source>層の数だけの地層が上にありません</source>
        <translation>there are not as many units above as beds</translation>
    </message>
    <message>
        <source>%1の基底は %2 も与えています</source>
        <translation>%2 gives the base of %1 already</translation>
    </message>
    <message>
        <source>基底がありません: &quot;base_of&quot;: &quot;%1&quot; の接触面を与えてください</source>
        <translation>has no base: give a contact with &quot;base_of&quot;: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>同じ名前の断層がすでにあります</source>
        <translation>a fault of this name is listed already</translation>
    </message>
    <message>
        <source>{&quot;sheet&quot;: …, &quot;units&quot;: […], &quot;contacts&quot;: […]} の形のJSONで書いてください</source>
        <translation>wants a JSON object {&quot;sheet&quot;: …, &quot;units&quot;: […], &quot;contacts&quot;: […]}</translation>
    </message>
    <message>
        <source>測地系は Tokyo、JGD2000、JGD2011、JGD2024 のどれかで書いてください: %1</source>
        <translation>wants Tokyo, JGD2000, JGD2011 or JGD2024, not %1</translation>
    </message>
    <message>
        <source>地層は2つから%1までです</source>
        <translation>a map has from 2 to %1 units</translation>
    </message>
    <message>
        <source>units[%1]</source>
        <translation>units[%1]</translation>
    </message>
    <message>
        <source>contacts[%1]</source>
        <translation>contacts[%1]</translation>
    </message>
    <message>
        <source>{&quot;base_of&quot;: …} の形で書いてください</source>
        <translation>wants an entry {&quot;base_of&quot;: …}</translation>
    </message>
    <message>
        <source>断層は%1までです</source>
        <translation>a map has at most %1 faults</translation>
    </message>
    <message>
        <source>faults[%1]</source>
        <translation>faults[%1]</translation>
    </message>
    <message>
        <source>この拡大図の位置がわからないので、経緯度の位置は使えません（ファイル名をコード_X_Y.mem にしてください）</source>
        <translation>where this enlarged sheet lies is not known, so no position can be given in longitude and latitude (name the sheet &lt;code&gt;_&lt;x&gt;_&lt;y&gt;.mem)</translation>
    </message>
    <message>
        <source>図幅の外です</source>
        <translation>off the sheet</translation>
    </message>
    <message>
        <source>そこには標高データがありません。データのある点を選ぶか、標高を与えてください</source>
        <translation>the sheet has no elevation there; choose a point with data or state an elevation</translation>
    </message>
    <message>
        <source>3点が重なっているか一直線上にあるため、面が決まりません</source>
        <translation>the three points coincide or lie on one line, so they fix no plane</translation>
    </message>
    <message>
        <source>断層面は傾いていなければなりません（水平な面には落ちる側がありません）</source>
        <translation>a fault&apos;s plane must dip: a level one has no side to throw down</translation>
    </message>
    <message>
        <source>落ちた側 %1 が断層の走向に沿っていて、どちら側か決まりません</source>
        <translation>the downthrown side %1 lies along the fault&apos;s strike, not on one side of it</translation>
    </message>
    <message>
        <source>ピッチを測る端 %1 が走向線のどちらの端にもありません</source>
        <translation>the pitch is measured from an end of the strike line, and %1 lies at neither</translation>
    </message>
    <message>
        <source>断層 %1</source>
        <translation>fault %1</translation>
    </message>
    <message>
        <source>%1の基底</source>
        <translation>base of %1</translation>
    </message>
    <message>
        <source>鉛直誇張 ×%1</source>
        <translation>vertical exaggeration ×%1</translation>
    </message>
    <message>
        <source>距離 (km)</source>
        <translation>distance (km)</translation>
    </message>
    <message>
        <source>標高 (m)</source>
        <translation>elevation (m)</translation>
    </message>
    <message>
        <source>%1: 見かけの傾斜 %2°</source>
        <translation>%1: apparent dip %2°</translation>
    </message>
    <message>
        <source>%1: 見かけの傾斜 %2°（B へ）</source>
        <translation>%1: apparent dip %2° towards B</translation>
    </message>
    <message>
        <source>%1: 見かけの傾斜 %2°（A へ）</source>
        <translation>%1: apparent dip %2° towards A</translation>
    </message>
    <message>
        <source>構造等高線の間隔は正の数(m)で与えてください</source>
        <translation>the structure contours&apos; interval must be a positive number of metres</translation>
    </message>
    <message>
        <source>構造等高線が%1本を超えます。間隔を広げてください（この面は%2mから%3mまであります）</source>
        <translation>more than %1 structure contours: choose a wider interval (this contact reaches from %2 m to %3 m)</translation>
    </message>
    <message>
        <source>JSONとして読めません: %1</source>
        <translation>not JSON: %1</translation>
    </message>
</context>
<context>
    <name>handouts</name>
    <message>
        <source>面より上</source>
        <translation>above the plane</translation>
    </message>
    <message>
        <source>面より下</source>
        <translation>below the plane</translation>
    </message>
    <message>
        <source>地層%1（厚さ%2 m）</source>
        <translation>Bed %1 (%2 m thick)</translation>
    </message>
    <message>
        <source>方位 %1°・高度 %2° から見る&#x3000;高さ %3 倍</source>
        <translation>seen from azimuth %1°, %2° up&#x2003;heights × %3</translation>
    </message>
    <message>
        <source>問題：露頭線を描く</source>
        <translation>Exercise: draw the outcrop</translation>
    </message>
    <message>
        <source>解答：露頭線と地質</source>
        <translation>Answer: the outcrop and the geology</translation>
    </message>
    <message>
        <source>段彩図</source>
        <translation>tint map</translation>
    </message>
    <message>
        <source>等高線図</source>
        <translation>contour map</translation>
    </message>
    <message>
        <source>地質図</source>
        <translation>geological map</translation>
    </message>
    <message>
        <source>データ：国土地理院 数値地図（標高）</source>
        <translation>Data: GSI digital elevation sheet</translation>
    </message>
    <message>
        <source>をnobexで10 mメッシュに拡大</source>
        <translation>, enlarged to 10 m cells by nobex</translation>
    </message>
    <message>
        <source>測地系：%1</source>
        <translation>Datum: %1</translation>
    </message>
    <message>
        <source>位置不明（10 m 正方セル）</source>
        <translation>position unknown (square 10 m cells)</translation>
    </message>
    <message>
        <source>作成：%1</source>
        <translation>Made %1</translation>
    </message>
    <message>
        <source>図幅 %1&#x3000;縮尺 1:%2</source>
        <translation>Sheet %1&#x2003;Scale 1:%2</translation>
    </message>
    <message>
        <source>走向・傾斜と露頭点から地層境界の露頭線を描きなさい</source>
        <translation>From the strike and dip and the outcrop points, draw where the contact crops out</translation>
    </message>
    <message>
        <source>縮尺1:%1では図幅が用紙に収まりません（%2 × %3 mm まで）</source>
        <translation>at 1:%1 the sheet does not fit the paper (%2 × %3 mm at most): choose a smaller scale or larger paper</translation>
    </message>
    <message>
        <source>問題と解答には面（または地質図）が要ります</source>
        <translation>an exercise and its answer need a plane (or a geological map)</translation>
    </message>
    <message>
        <source>標高（段彩 %1 mごと）</source>
        <translation>Elevation (a colour every %1 m)</translation>
    </message>
    <message>
        <source>%1 m以上は白</source>
        <translation>white from %1 m</translation>
    </message>
    <message>
        <source>真北</source>
        <translation>true north</translation>
    </message>
    <message>
        <source>等高線</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>主曲線 %1 mごと</source>
        <translation>every %1 m</translation>
    </message>
    <message>
        <source>計曲線 %1 mごと（高さを記入）</source>
        <translation>index every %1 m, labelled</translation>
    </message>
    <message>
        <source>地質</source>
        <translation>Geology</translation>
    </message>
    <message>
        <source>地層境界</source>
        <translation>contact</translation>
    </message>
    <message>
        <source>断層</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>走向・傾斜（傾斜角 °）</source>
        <translation>strike and dip (dip in °)</translation>
    </message>
    <message>
        <source>構造等高線 %1 mごと</source>
        <translation>structure contours every %1 m</translation>
    </message>
    <message>
        <source>断面 A–A′（1:%1、高さ %2 倍）</source>
        <translation>Section A–A′ (1:%1, heights × %2)</translation>
    </message>
</context>
<context>
    <name>profiles</name>
    <message>
        <source>x %1, y %2（地図の画素）</source>
        <translation>x %1, y %2 (map pixels)</translation>
    </message>
    <message>
        <source>北緯%1°、東経%2°（%3）、x %4, y %5</source>
        <translation>%1° N, %2° E (%3), x %4, y %5</translation>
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
    <message>
        <source>フォルダです</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>ソケットです</source>
        <translation>it is a socket</translation>
    </message>
    <message>
        <source>ディスクなどのブロック装置です</source>
        <translation>it is a block device, such as a disk</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>リンク先のファイルがありません</source>
        <translation>the link leads to no file</translation>
    </message>
    <message>
        <source>読み出すプログラムがありません</source>
        <translation>no program reads from it</translation>
    </message>
    <message>
        <source>書き込む間にファイルの種類が変わりました</source>
        <translation>it changed into another kind of file while being written</translation>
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
        <source>&lt;b&gt;%1 %2&lt;/b&gt;&lt;p&gt;%3&lt;/p&gt;&lt;p&gt;ライセンス: MITライセンス（Copyright © 2026 tolmarの開発者）。自由に使い、複製し、改変し、配布できます。無保証です。条文はパッケージのcopyrightファイルにあります。&lt;/p&gt;&lt;p&gt;データ: 国土地理院の数値地図（標高）の形式のファイルを読みます。同梱のサンプルは地形を合成したもので、実測のデータではありません。&lt;/p&gt;</source>
        <translation>&lt;b&gt;%1 %2&lt;/b&gt;&lt;p&gt;%3&lt;/p&gt;&lt;p&gt;Licence: the MIT licence (Copyright © 2026 the tolmar developers): free to use, copy, modify and distribute, without any warranty. The full terms are in the package&apos;s copyright file.&lt;/p&gt;&lt;p&gt;Data: reads files in the format of the Geospatial Information Authority of Japan&apos;s digital elevation sheets. The bundled samples are synthetic terrain, not surveyed data.&lt;/p&gt;</translation>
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
    <message>
        <source>プリンタに送れませんでした</source>
        <translation>could not send the pages to the printer</translation>
    </message>
</context>
<context>
    <name>viewer</name>
    <message>
        <source>地層の厚さ(m)を面に近い順にコンマで区切って入力してください (例: 20, 35, 50)</source>
        <translation>Enter the beds&apos; thicknesses (m), nearest the plane first, separated by commas (e.g. 20, 35, 50)</translation>
    </message>
    <message>
        <source>面から上へ重ねますか? (いいえ: 面から下へ)</source>
        <translation>Lay the beds upwards from the plane? (No: downwards)</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>等高線間隔  %1m</source>
        <translation>Contour interval %1m</translation>
    </message>
    <message>
        <source>東経&#x3000;%1</source>
        <translation>E %1</translation>
    </message>
    <message>
        <source>北緯&#x3000; %1</source>
        <translation>N %1</translation>
    </message>
    <message>
        <source>%1枚の型紙を%2に保存しました</source>
        <translation>Saved %1 cut files in %2</translation>
    </message>
    <message>
        <source>型紙を保存できませんでした: %1</source>
        <translation>Could not save the cut files: %1</translation>
    </message>
    <message>
        <source>nobexの拡大図の名前です。拡大図はtolmar2で開いてください</source>
        <translation>This is the name of an enlarged sheet from nobex: open enlarged sheets in tolmar2</translation>
    </message>
    <message>
        <source>%1の模型型紙描画中です</source>
        <translation>Drawing model of %1</translation>
    </message>
    <message>
        <source>%1の描画作業中です</source>
        <translation>Drawing %1…</translation>
    </message>
    <message>
        <source>%1ｍ間隔%2枚必要です</source>
        <translation>%1m interval, %2 layers</translation>
    </message>
    <message>
        <source>となりの数値地図の場所が分かりません。
数値地図が「フォルダー/コードの上4桁/6桁のコード.mem」の配置で開かれているときに使えます。</source>
        <translation>The neighbouring sheet cannot be found.
This works when the sheet was opened from the layout &quot;folder/first 4 digits of the code/6-digit code.mem&quot;.</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>マウスをドラッグして基準点を選んでください</source>
        <translation>Drag to choose the reference point</translation>
    </message>
    <message>
        <source>傾斜方向をクリックしてください</source>
        <translation>Click on the dip side</translation>
    </message>
    <message>
        <source>マウスを移動させて走向を決めてからクリック</source>
        <translation>Move to set the strike, then click</translation>
    </message>
    <message>
        <source>マウスの左ボタンを押しながら上下して傾斜角を決定</source>
        <translation>Drag up or down to set the dip</translation>
    </message>
    <message>
        <source>%1ドライブに%2を保存してよろしいか？</source>
        <translation>Save %2 on drive %1?</translation>
    </message>
    <message>
        <source>%1を保存してよろしいか？</source>
        <translation>Save %1?</translation>
    </message>
    <message>
        <source>ディスクに空きがなくセーブできなかったか、キャンセルボタンが押されました。</source>
        <translation>Not saved: the disk is full, or Cancel was pressed.</translation>
    </message>
    <message>
        <source>ファイル名を入力して下さい</source>
        <translation>Enter a file name</translation>
    </message>
    <message>
        <source>フォルダ %1 がありません</source>
        <translation>Folder %1 does not exist</translation>
    </message>
    <message>
        <source>終了しますか</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>マウスをドラッグして断面の始点・終点を決定</source>
        <translation>Drag from the section&apos;s start to its end</translation>
    </message>
    <message>
        <source>視傾斜%1ﾟ</source>
        <translation>Apparent %1ﾟ</translation>
    </message>
    <message>
        <source>鉛直水平比=%1</source>
        <translation>Exaggeration=%1</translation>
    </message>
    <message>
        <source>数値地図ファイル(*.mem)|*.mem</source>
        <translation>Elevation sheets (*.mem)|*.mem</translation>
    </message>
    <message>
        <source>%1を読み込みました</source>
        <translation>Opened %1</translation>
    </message>
    <message>
        <source>最大%1m</source>
        <translation>Hi %1m</translation>
    </message>
    <message>
        <source>最小%1m</source>
        <translation>Lo %1m</translation>
    </message>
    <message>
        <source>面上の%1点目をクリックしてください</source>
        <translation>Click point %1 on the plane</translation>
    </message>
    <message>
        <source>この点の標高(m)を入力してください (空欄: 地表の標高はありません)</source>
        <translation>Enter this point&apos;s elevation (m) (blank: the ground here has none)</translation>
    </message>
    <message>
        <source>この点の標高(m)を入力してください (空欄: 地表の標高 %1m)</source>
        <translation>Enter this point&apos;s elevation (m) (blank: the ground&apos;s %1m)</translation>
    </message>
    <message>
        <source>標高は数値(m)で入力してください: %1</source>
        <translation>Enter the elevation as a number (m): %1</translation>
    </message>
    <message>
        <source>データのない点です。標高を入力するか、別の点を選んでください</source>
        <translation>This point has no data. Enter an elevation or choose another point</translation>
    </message>
    <message>
        <source>3点が重なっているか一直線上にあるため、面が決まりません</source>
        <translation>The three points coincide or lie on one line, so they fix no plane</translation>
    </message>
    <message>
        <source>%1ｍ以上は白色表示</source>
        <translation>White from%1m</translation>
    </message>
    <message>
        <source>拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、露頭線の位置を書けません</source>
        <translation>The enlarged sheet&apos;s extent is not known from its file name (code_X_Y.mem), so the outcrop lines cannot be placed</translation>
    </message>
    <message>
        <source>取り消し</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>北</source>
        <translation>N</translation>
    </message>
    <message>
        <source>西</source>
        <translation>W</translation>
    </message>
    <message>
        <source>東</source>
        <translation>E</translation>
    </message>
    <message>
        <source>南</source>
        <translation>S</translation>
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
        <source>模型用型紙を保存</source>
        <translation>Save Model Cut Files</translation>
    </message>
    <message>
        <source>露頭線をGeoJSONで保存</source>
        <translation>Save Outcrop Lines as GeoJSON</translation>
    </message>
    <message>
        <source>描画</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>地:形図描画</source>
        <translation>Relief Map</translation>
    </message>
    <message>
        <source>等高線</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>地形図模型用</source>
        <translation>Relief Model</translation>
    </message>
    <message>
        <source>処理</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>断面</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>露頭線</source>
        <translation>Outcrop Lines</translation>
    </message>
    <message>
        <source>地層</source>
        <translation>Beds</translation>
    </message>
    <message>
        <source>三点法</source>
        <translation>Three-Point Plane</translation>
    </message>
    <message>
        <source>断面図</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>等倍</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>強調</source>
        <translation>Taller</translation>
    </message>
    <message>
        <source>画像保存</source>
        <translation>Save Image</translation>
    </message>
    <message>
        <source>SVG保存</source>
        <translation>Save SVG</translation>
    </message>
    <message>
        <source>標高間隔</source>
        <translation>Elevation Interval</translation>
    </message>
    <message>
        <source>標高間隔をUP･DOWNボタン&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;で決めてください</source>
        <translation>Set the elevation interval with UP and DOWN</translation>
    </message>
    <message>
        <source>tolmar(国土地理院数値地図用)</source>
        <translation>tolmar (for GSI elevation sheets)</translation>
    </message>
    <message>
        <source>%1を読み込み中です</source>
        <translation>Reading %1</translation>
    </message>
    <message>
        <source>%1を開いてよろしいか？</source>
        <translation>Open %1?</translation>
    </message>
    <message>
        <source>tolmar2(５倍拡大図用)</source>
        <translation>tolmar2 (for 5× enlarged sheets)</translation>
    </message>
    <message>
        <source>%1の一部を読み込み中です</source>
        <translation>Reading part of %1</translation>
    </message>
    <message>
        <source>%1の一部を開いてよろしいか？</source>
        <translation>Open part of %1?</translation>
    </message>
    <message>
        <source>50mメッシュ数値地図の段彩図・等高線図・模型型紙・断面図・露頭線</source>
        <translation>Relief maps, contours, model cut files, sections and outcrop lines of 50 m elevation sheets</translation>
    </message>
    <message>
        <source>nobexで作った10mメッシュ拡大図を見る</source>
        <translation>Views the 10 m enlarged sheets made by nobex</translation>
    </message>
    <message>
        <source>基盤地図情報 数値標高モデル(*.zip *.xml)|*.zip;*.xml</source>
        <translation>Agency elevation model downloads (*.zip *.xml)|*.zip;*.xml</translation>
    </message>
    <message>
        <source>基盤地図情報のダウンロードからは50mメッシュの数値地図ができます。tolmarかnobexで開いてください（10mの拡大図はmemtool convert --ten-metre --at X,Yで作れます）</source>
        <translation>A download of the agency&apos;s makes sheets of 50 m cells: open it in tolmar or nobex (memtool convert --ten-metre --at X,Y makes a 10 m enlarged sheet of it)</translation>
    </message>
    <message>
        <source>%1を変換中です</source>
        <translation>Converting %1</translation>
    </message>
    <message>
        <source>基盤地図情報を開く</source>
        <translation>Open Agency Download</translation>
    </message>
    <message>
        <source>方位 %1°&#x3000;高度 %2°</source>
        <translation>azimuth %1°&#x2003;altitude %2°</translation>
    </message>
    <message>
        <source>PNGで保存</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <source>PDF保存</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>立体図</source>
        <translation>Block Diagram</translation>
    </message>
    <message>
        <source>拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、型紙は10m四方のセルで作りました</source>
        <translation>Where this enlarged sheet lies is not known from its file name (code_X_Y.mem), so the cut files are made on square 10 m cells</translation>
    </message>
    <message>
        <source>地質図</source>
        <translation>Geological Map</translation>
    </message>
    <message>
        <source>前へ</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>接触面に追加</source>
        <translation>Add as Contact</translation>
    </message>
    <message>
        <source>断層に追加</source>
        <translation>Add as Fault</translation>
    </message>
    <message>
        <source>選んだ接触面の構造等高線</source>
        <translation>Structure Contours of the Chosen Contact</translation>
    </message>
    <message>
        <source>地質図を開く</source>
        <translation>Open Map</translation>
    </message>
    <message>
        <source>地質図を保存</source>
        <translation>Save Map</translation>
    </message>
    <message>
        <source>地質図(*.json)|*.json</source>
        <translation>Geological maps (*.json)|*.json</translation>
    </message>
    <message>
        <source>断層 %1&#x3000;落差 %2m、%3 側が落ちた</source>
        <translation>Fault %1  throw %2 m, %3 side down</translation>
    </message>
    <message>
        <source>断層 %1&#x3000;ネットスリップ %2m、%3 側が動いた</source>
        <translation>Fault %1  net slip %2 m, %3 side moved</translation>
    </message>
    <message>
        <source>（最下位）</source>
        <translation>(lowest)</translation>
    </message>
    <message>
        <source>基底なし</source>
        <translation>no base</translation>
    </message>
    <message>
        <source>基底 %1 %2（%3）</source>
        <translation>base %1 %2 (%3)</translation>
    </message>
    <message>
        <source>基底 3点（%1）（%2）（%3）</source>
        <translation>base through (%1) (%2) (%3)</translation>
    </message>
    <message>
        <source>、不整合</source>
        <translation>, unconformity</translation>
    </message>
    <message>
        <source>地質図にはまだ接触面がありません</source>
        <translation>The geological map has no contact yet</translation>
    </message>
    <message>
        <source>先に露頭線か三点法で面を決めてください。決めた面を地質図に加えます</source>
        <translation>Trace a plane first with Outcrop or Three Points; that plane is added to the map</translation>
    </message>
    <message>
        <source>%1の色を #rrggbb で入力してください（空欄: %2）</source>
        <translation>Colour of %1 as #rrggbb (empty: %2)</translation>
    </message>
    <message>
        <source>色は #rrggbb の形で入力してください: %1</source>
        <translation>Enter a colour as #rrggbb: %1</translation>
    </message>
    <message>
        <source>接触面の上の地層の名前を入力してください</source>
        <translation>Name of the unit above the contact</translation>
    </message>
    <message>
        <source>接触面の下の地層の名前を入力してください</source>
        <translation>Name of the unit below the contact</translation>
    </message>
    <message>
        <source>同じ名前の地層がすでにあります: %1</source>
        <translation>There is a unit of that name already: %1</translation>
    </message>
    <message>
        <source>新しい地層の名前を入力してください</source>
        <translation>Name of the new unit</translation>
    </message>
    <message>
        <source>接触面の上にある地層の名前を入力してください（空欄: %1がいちばん上になります）</source>
        <translation>Name of the unit above the contact (empty: %1 goes on top of all)</translation>
    </message>
    <message>
        <source>その名前の地層はありません: %1</source>
        <translation>There is no unit of that name: %1</translation>
    </message>
    <message>
        <source>層厚で決めた基底のところには接触面を加えられません</source>
        <translation>A contact cannot be added where a base follows from bed thicknesses</translation>
    </message>
    <message>
        <source>断層の名前を入力してください（空欄: %1）</source>
        <translation>Name of the fault (empty: %1)</translation>
    </message>
    <message>
        <source>落差(m)を入力してください</source>
        <translation>Throw (m)</translation>
    </message>
    <message>
        <source>落差は0から10000までの数(m)で入力してください: %1</source>
        <translation>Enter a throw from 0 to 10000 m: %1</translation>
    </message>
    <message>
        <source>落ちた側の方位を N、NE、E、SE、S、SW、W、NW のどれかで入力してください</source>
        <translation>Downthrown side: N, NE, E, SE, S, SW, W or NW</translation>
    </message>
    <message>
        <source>方位は N、NE、E、SE、S、SW、W、NW のどれかで入力してください: %1</source>
        <translation>Enter one of N, NE, E, SE, S, SW, W, NW: %1</translation>
    </message>
    <message>
        <source>最下位の地層より下には動かせません</source>
        <translation>Nothing goes below the lowest unit</translation>
    </message>
    <message>
        <source>最下位の地層と、層厚で基底を決めた地層は動かせません</source>
        <translation>The lowest unit and units whose base follows from bed thicknesses cannot be moved</translation>
    </message>
    <message>
        <source>最下位の地層は削除できません</source>
        <translation>The lowest unit cannot be removed</translation>
    </message>
    <message>
        <source>層厚で基底を決めた地層は削除できません</source>
        <translation>A unit whose base follows from bed thicknesses cannot be removed</translation>
    </message>
    <message>
        <source>断層の名前（空欄: %1のまま）</source>
        <translation>Name of the fault (empty: keep %1)</translation>
    </message>
    <message>
        <source>落差(m)（空欄: %1のまま）</source>
        <translation>Throw in m (empty: keep %1)</translation>
    </message>
    <message>
        <source>落ちた側の方位（空欄: %1のまま）</source>
        <translation>Downthrown side (empty: keep %1)</translation>
    </message>
    <message>
        <source>地層の名前（空欄: %1のまま）</source>
        <translation>Name of the unit (empty: keep %1)</translation>
    </message>
    <message>
        <source>%1の基底を不整合にしますか?</source>
        <translation>Is the base of %1 an unconformity?</translation>
    </message>
    <message>
        <source>基底のある地層を選んでください</source>
        <translation>Choose a unit that has a base</translation>
    </message>
    <message>
        <source>構造等高線の間隔(m)を入力してください</source>
        <translation>Interval of the structure contours (m)</translation>
    </message>
    <message>
        <source>間隔は正の数(m)で入力してください: %1</source>
        <translation>Enter a positive interval in metres: %1</translation>
    </message>
    <message>
        <source>地質図は保存されていません。地質図を捨てて別の数値地図を開きますか?</source>
        <translation>The geological map is not saved. Drop it and open another sheet?</translation>
    </message>
    <message>
        <source>%1の基底はここにはありません</source>
        <translation>The base of %1 is not here</translation>
    </message>
    <message>
        <source>この地質図は %1 のものです。その数値地図を開きますか?</source>
        <translation>This geological map belongs to %1. Open that sheet?</translation>
    </message>
    <message>
        <source>地質図を保存できませんでした: %1</source>
        <translation>The geological map could not be saved: %1</translation>
    </message>
    <message>
        <source>%1の基底の深度 %2m</source>
        <translation>Base of %1: %2 m deep</translation>
    </message>
</context>
</TS>
