' A late-bound host written in VBScript (cscript) running exercises on the embedded Word's local
' server: InitQuestion starts Word and hands it back, the learner works on that Word, TestePoint
' judges, the verdict and the complements are read; then a work folder without the exercise files gives the
' component's located error. Argument: the work folder holding the exercise files.
Option Explicit
Dim m, app, h, folder, cells
folder = WScript.Arguments(0)
Set m = CreateObject("K72058.Module")

Sub Verdict(what)
  WScript.Echo what & ": CauseErreur [" & m.CauseErreur & "] ErreurGenerale " & m.ErreurGenerale
End Sub

Sub Init(question, path)
  On Error Resume Next
  m.InitQuestion question, path, app, h, ""
  WScript.Echo "InitQuestion " & question & ": " & Err.Number & " " & _
    Replace(Replace(Err.Source, vbLf, "\n"), vbCr, "\r") & " Word " & TypeName(app) & _
    ", its window " & (h > 0)
  Err.Clear
End Sub

h = CLng(-1)
' Question 405: borders and shading of the first row, a part first, then the rest.
Init 405, folder
WScript.Echo "the exercise document: " & app.ActiveDocument.Name
m.TestePoint
Verdict "405 untouched"
Set cells = app.ActiveDocument.Tables(1).Rows(1).Cells
cells.Borders(-3).LineStyle = 1
cells.Borders(-3).LineWidth = 24
m.TestePoint
Verdict "405 bottom borders"
cells.Borders(-1).LineStyle = 1
cells.Borders(-1).LineWidth = 4
cells.Shading.BackgroundPatternColor = 255
m.TestePoint
Verdict "405 answered"
m.Fermer

' Question 402: the texts of row 2 moved one cell to the right, typed as a learner types them.
Init 402, folder
app.ActiveDocument.Tables(1).Cell(2, 1).Select
app.Selection.Delete
app.Selection.MoveRight 12
app.Selection.TypeText "Tunis"
app.Selection.MoveRight 12
app.Selection.TypeText "1250"
app.Selection.MoveRight 12
app.Selection.TypeText "+12 %"
m.TestePoint
Verdict "402 answered"
m.Fermer

' Question 401: two lines converted into a table of 3 columns where 4 are asked; the complement
' list names the number found.
Dim doc, c
Init 401, folder
Set doc = app.ActiveDocument
doc.Range(doc.Paragraphs(3).Range.Start, doc.Paragraphs(4).Range.End).ConvertToTable 1, 2, 3
m.TestePoint
Verdict "401 three columns"
Set c = m.Complement
WScript.Echo "401 complements: " & c.count() & " [" & c.item(1) & "]"
m.Fermer

' A work folder without the exercise files: the component's located error.
Init 401, "C:\nowhere\"
' Quitter gives Word back through the host's two variables, both by-reference VARIANTs: the
' one holding Word's Application comes back an object variable set to Nothing, the handle 0. (A
' member of it fails as one of Nothing does; Wine's TypeName and Is fail on Nothing itself.)
m.Quitter app, h
On Error Resume Next
Dim nothingVar, probe, nothingError
Set nothingVar = Nothing
probe = nothingVar.Visible
nothingError = Err.Number
Err.Clear
probe = app.Visible
WScript.Echo "Quitter: Word VarType " & VarType(app) & ", as Nothing " & (Err.Number = nothingError) & _
  ", handle " & h & " " & TypeName(h)
Err.Clear
