"""Saves a document as a password-protected .docx with LibreOffice (through UNO).

Usage: libreoffice_save_encrypted.py SOFFICE PROFILE_DIR SOURCE TARGET
The password comes from the environment (K72058_TEST_PASSWORD), never from the command line.
LibreOffice runs headless with the private profile and is ended before this returns.
"""
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import NamedValue, PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def main():
    soffice, profile, source, target = sys.argv[1:5]
    password = os.environ["K72058_TEST_PASSWORD"]
    pipe = "k72058_encrypt_%d" % os.getpid()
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
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(source), "_blank", 0,
                                           (prop("Hidden", True),))
        # The OOXML export encrypts when its encryption data holds the password and the kind.
        key = NamedValue()
        key.Name = "OOXPassword"
        key.Value = password
        kind = NamedValue()
        kind.Name = "CryptoType"
        kind.Value = "Standard"  # the only one this LibreOffice (7.4) writes
        encryption = prop("EncryptionData", uno.Any("[]com.sun.star.beans.NamedValue", (key, kind)))
        uno.invoke(doc, "storeToURL",
                   (uno.systemPathToFileUrl(target),
                    uno.Any("[]com.sun.star.beans.PropertyValue",
                            (prop("FilterName", "MS Word 2007 XML"), encryption))))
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
