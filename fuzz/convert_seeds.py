#!/usr/bin/env python3
"""Writes the seeds of the converter's fuzzers into fuzz/seeds/: small DEM files in the agency's
layout (UTF-8 and Shift_JIS, with the XML forms a tuple list may take), tuple lists, and zips of
them, a zip inside a zip among them. Run again after changing it; the seeds are committed.

Usage: convert_seeds.py [SEEDS_FOLDER]   (default: the seeds folder beside this script)
"""
import io
import pathlib
import sys
import zipfile


def dem(mesh="533945", columns=4, rows=3, tuples=None, start="0 0", encoding="UTF-8",
        prolog="", srs="fguuid:jgd2011.bl"):
    if tuples is None:
        tuples = "\n".join(f"地表面,{10 + i * 1.25:.2f}" for i in range(columns * rows))
    start_point = f"<gml:startPoint>{start}</gml:startPoint>\n" if start else ""
    text = (f'<?xml version="1.0" encoding="{encoding}"?>\n{prolog}'
            '<Dataset xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="Dataset1">\n'
            '<gml:description>基盤地図情報メタデータ ID=fmdid:15-3101</gml:description>\n'
            '<DEM gml:id="DEM001">\n'
            '<devDate gml:id="DEM001-2"><gml:timePosition>2016-10-01</gml:timePosition></devDate>\n'
            f'<type>10mメッシュ（標高）</type>\n<mesh>{mesh}</mesh>\n'
            f'<coverage gml:id="DEM001-3">\n<gml:boundedBy><gml:Envelope srsName="{srs}">'
            '<gml:lowerCorner>35.666666667 139.625</gml:lowerCorner>'
            '<gml:upperCorner>35.75 139.75</gml:upperCorner></gml:Envelope></gml:boundedBy>\n'
            '<gml:gridDomain><gml:Grid dimension="2" gml:id="DEM001-4"><gml:limits>'
            f'<gml:GridEnvelope><gml:low>0 0</gml:low><gml:high>{columns - 1} {rows - 1}</gml:high>'
            '</gml:GridEnvelope></gml:limits><gml:axisLabels>x y</gml:axisLabels></gml:Grid>'
            '</gml:gridDomain>\n<gml:rangeSet><gml:DataBlock>'
            '<gml:rangeParameters><gml:QuantityList uom="DEM構成点"/></gml:rangeParameters>\n'
            f'<gml:tupleList>\n{tuples}\n</gml:tupleList>\n</gml:DataBlock></gml:rangeSet>\n'
            '<gml:coverageFunction><gml:GridFunction>\n'
            '<gml:sequenceRule order="+x-y">Linear</gml:sequenceRule>\n'
            f'{start_point}</gml:GridFunction></gml:coverageFunction>\n'
            '</coverage>\n</DEM>\n</Dataset>\n')
    return text.encode("cp932" if encoding == "Shift_JIS" else "utf-8")


def zipped(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2016, 10, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)
    return out.getvalue()


KINDS = "地表面,表層面,海水面,内水面,データなし,海水底面,内水底面,その他".split(",")


def main():
    seeds = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "seeds"
    mixed = "\n".join(f"{KINDS[i % 8]},{-9999 if i % 5 == 0 else i * 3.5:.2f}" for i in range(12))
    dems = {
        "dem10b.xml": dem(),
        "dem5a.xml": dem(mesh="53394555", columns=15, rows=10),
        "kinds.xml": dem(tuples=mixed),
        "shift_jis.xml": dem(encoding="Shift_JIS", tuples=mixed),
        "start_point.xml": dem(start="1 1", tuples="地表面,1.5 地表面,+2.5\r\n\t地表面,3e1"),
        "markup.xml": dem(tuples="&#x5730;表面,1.5\n<!-- 継ぎ目 -->地表面,2.5\n"
                                 "<![CDATA[地表面,3.5]]>\n地表面,4&#46;5"),
        "entity.xml": dem(prolog='<!DOCTYPE Dataset [<!ENTITY t "地表面,7.25 ">]>\n',
                          tuples="&t;&t;&t;&t;\n地表面,8"),
        "jgd2024.xml": dem(srs="fguuid:jgd2024.bl", start=""),
    }
    tuple_lists = {
        "plain.txt": b"\x0c" + "\n".join(f"地表面,{i * 1.5:.2f}" for i in range(12)).encode(),
        "kinds.txt": b"\x0c" + mixed.encode(),
        "blanks.txt": b"\x04" + "  地表面,1\r\n\t海水面,-9999.\n内水面,+2.5 その他,1e1 ".encode(),
        "over.txt": b"\x02" + "地表面,1 地表面,2 地表面,3".encode(),
    }
    inner = zipped([("FG-GML-5339-45-DEM10B.xml", dems["dem10b.xml"]), ("readme.txt", b"-")])
    zips = {
        "single.zip": zipped([("FG-GML-5339-45-DEM10B.xml", dems["dem10b.xml"])]),
        "pack.zip": zipped([("FG-GML-5339-45-DEM10B.zip", inner),
                            ("dem/FG-GML-5339-45-55-DEM5A.xml", dems["dem5a.xml"])]),
        "stored.zip": zipped([("a.XML", dems["kinds.xml"]), ("b/", b"")]),
    }
    for folder, files in (("dem_reader", dems), ("tuple_list", tuple_lists), ("zip_inputs", zips)):
        (seeds / folder).mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (seeds / folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
