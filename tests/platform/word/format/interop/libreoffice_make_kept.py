"""Makes, with LibreOffice (through UNO), a .docx holding what LibreOffice writes in forms the
embedded Word keeps without representing them: a chart (a DrawingML chart part) or a watermark
(a VML shape in the header).

Usage: libreoffice_make_kept.py SOFFICE PROFILE_DIR chart|watermark TARGET
LibreOffice runs headless with the private profile and is ended before this returns.
"""
import subprocess
import sys
import time

import uno
from com.sun.star.awt import Size
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def main():
    soffice, profile, kind, target = sys.argv[1:5]
    pipe = "k72058_chart_%d" % time.time_ns()
    office = subprocess.Popen(
        [soffice, "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless",
         "--norestore", "--nologo", "--accept=pipe,name=%s;urp;" % pipe],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        ctx = None
        for _ in range(1200):
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if office.poll() is not None:
                    break
                time.sleep(0.1)
        if ctx is None:
            sys.exit("LibreOffice did not answer")
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                           (prop("Hidden", True),))
        text = doc.Text
        cursor = text.createTextCursor()
        if kind == "chart":
            text.insertString(cursor, "Avant le graphique ", False)
            chart = doc.createInstance("com.sun.star.text.TextEmbeddedObject")
            chart.CLSID = "12dcae26-281f-416f-a234-c3086127382e"  # a chart of LibreOffice
            chart.AnchorType = uno.Enum("com.sun.star.text.TextContentAnchorType", "AS_CHARACTER")
            chart.Size = Size(8000, 5000)
            text.insertTextContent(cursor, chart, False)
            text.insertString(cursor, " après", False)
        else:
            text.insertString(cursor, "Corps du texte", False)
            dispatcher = ctx.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.DispatchHelper", ctx)
            dispatcher.executeDispatch(doc.CurrentController.Frame, ".uno:Watermark", "", 0,
                                       (prop("Text", "BROUILLON"),))
        doc.storeToURL(uno.systemPathToFileUrl(target), (prop("FilterName", "MS Word 2007 XML"),))
        doc.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        office.wait(timeout=60)
    finally:
        if office.poll() is None:
            office.kill()
            office.wait()


if __name__ == "__main__":
    main()
