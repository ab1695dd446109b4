' A late-bound host written in VBScript (cscript): it creates the component by its ProgID,
' asks for an exercise in a work folder, and gives Word back with Quitter; every step writes
' one line. Quitter hands the window handle back through the host's variable (a by-reference
' VARIANT).
Option Explicit
Dim m, app, h, folder
folder = WScript.Arguments(0)
Set m = CreateObject("K72058.Module")
WScript.Echo "created"
h = CLng(-7)
On Error Resume Next
m.InitQuestion 401, folder, app, h, ""
WScript.Echo "InitQuestion " & Err.Number & " " & Replace(Replace(Err.Source, vbLf, "\n"), vbCr, "\r")
WScript.Echo "InitQuestion description " & Err.Description & " handle " & h & " " & TypeName(h)
Err.Clear
h = 12345
m.Quitter app, h
WScript.Echo "Quitter " & Err.Number & " handle " & h & " " & TypeName(h)
