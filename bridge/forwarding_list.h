#pragma once
// Every operation that AutomationWrapper forwards to the component, in the
// order of the wrapper's class table: X(name, result kind, (argument types)).
// The name is the component method's dispatch name, letter case included.
// Argument types: Int, OutInt (the caller's variable receives what the
// component stores there), Text (GBK), Double, Float. Result kinds: Int, Text,
// Double.
//
// ReservedOperation stands in the table's slot between SetSimMode and
// SendPaste. The component has no method of that name, so it always answers 0.
#include <span>
#include <string_view>
#include <vector>

#include "bridge/dispatch.h"

// clang-format off
#define KETHRA_FORWARDING_LIST(X) \
  X(CreateFoobarCustom, Int, (Int, Int, Int, Text, Text, Double)) \
  X(CreateFoobarRect, Int, (Int, Int, Int, Int, Int)) \
  X(CreateFoobarRoundRect, Int, (Int, Int, Int, Int, Int, Int, Int)) \
  X(CreateFoobarEllipse, Int, (Int, Int, Int, Int, Int)) \
  X(FoobarFillRect, Int, (Int, Int, Int, Int, Int, Text)) \
  X(FoobarDrawText, Int, (Int, Int, Int, Int, Int, Text, Text, Int)) \
  X(FoobarDrawPic, Int, (Int, Int, Int, Text, Text)) \
  X(FoobarUpdate, Int, (Int)) \
  X(FoobarLock, Int, (Int)) \
  X(FoobarUnlock, Int, (Int)) \
  X(FoobarSetFont, Int, (Int, Text, Int, Int)) \
  X(FoobarTextRect, Int, (Int, Int, Int, Int, Int)) \
  X(FoobarPrintText, Int, (Int, Text, Text)) \
  X(FoobarClearText, Int, (Int)) \
  X(FoobarTextLineGap, Int, (Int, Int)) \
  X(Ver, Text, ()) \
  X(SetPath, Int, (Text)) \
  X(Ocr, Text, (Int, Int, Int, Int, Text, Double)) \
  X(FindStr, Int, (Int, Int, Int, Int, Text, Text, Double, OutInt, OutInt)) \
  X(GetResultCount, Int, (Text)) \
  X(GetClientRect, Int, (Int, OutInt, OutInt, OutInt, OutInt)) \
  X(GetResultPos, Int, (Text, Int, OutInt, OutInt)) \
  X(UseDict, Int, (Int)) \
  X(GetBasePath, Text, ()) \
  X(SetDictPwd, Int, (Text)) \
  X(OcrInFile, Text, (Int, Int, Int, Int, Text, Text, Double)) \
  X(Capture, Int, (Int, Int, Int, Int, Text)) \
  X(KeyPress, Int, (Int)) \
  X(KeyDown, Int, (Int)) \
  X(KeyUp, Int, (Int)) \
  X(LeftClick, Int, ()) \
  X(RightClick, Int, ()) \
  X(MiddleClick, Int, ()) \
  X(LeftDoubleClick, Int, ()) \
  X(LeftDown, Int, ()) \
  X(LeftUp, Int, ()) \
  X(RightDown, Int, ()) \
  X(RightUp, Int, ()) \
  X(MoveTo, Int, (Int, Int)) \
  X(MoveR, Int, (Int, Int)) \
  X(GetColor, Text, (Int, Int)) \
  X(GetColorBGR, Text, (Int, Int)) \
  X(RGB2BGR, Text, (Text)) \
  X(BGR2RGB, Text, (Text)) \
  X(UnBindWindow, Int, ()) \
  X(CmpColor, Int, (Int, Int, Text, Double)) \
  X(ClientToScreen, Int, (Int, OutInt, OutInt)) \
  X(ScreenToClient, Int, (Int, OutInt, OutInt)) \
  X(SetMinRowGap, Int, (Int)) \
  X(SetMinColGap, Int, (Int)) \
  X(FindColor, Int, (Int, Int, Int, Int, Text, Double, Int, OutInt, OutInt)) \
  X(FindColorEx, Text, (Int, Int, Int, Int, Text, Double, Int)) \
  X(SetWordLineHeight, Int, (Int)) \
  X(SetWordGap, Int, (Int)) \
  X(SetRowGapNoDict, Int, (Int)) \
  X(SetColGapNoDict, Int, (Int)) \
  X(SetWordLineHeightNoDict, Int, (Int)) \
  X(SetWordGapNoDict, Int, (Int)) \
  X(GetWordResultCount, Int, (Text)) \
  X(GetWordResultPos, Int, (Text, Int, OutInt, OutInt)) \
  X(GetWordResultStr, Text, (Text, Int)) \
  X(GetWords, Text, (Int, Int, Int, Int, Text, Double)) \
  X(GetWordsNoDict, Text, (Int, Int, Int, Int, Text)) \
  X(SetShowErrorMsg, Int, (Int)) \
  X(GetClientSize, Int, (Int, OutInt, OutInt)) \
  X(MoveWindow, Int, (Int, Int, Int)) \
  X(GetColorHSV, Text, (Int, Int)) \
  X(GetAveRGB, Text, (Int, Int, Int, Int)) \
  X(GetAveHSV, Text, (Int, Int, Int, Int)) \
  X(GetForegroundWindow, Int, ()) \
  X(GetForegroundFocus, Int, ()) \
  X(GetMousePointWindow, Int, ()) \
  X(GetPointWindow, Int, (Int, Int)) \
  X(EnumWindow, Text, (Int, Text, Text, Int)) \
  X(GetWindowState, Int, (Int, Int)) \
  X(GetWindow, Int, (Int, Int)) \
  X(GetSpecialWindow, Int, (Int)) \
  X(SetWindowText, Int, (Int, Text)) \
  X(SetWindowSize, Int, (Int, Int, Int)) \
  X(GetWindowRect, Int, (Int, OutInt, OutInt, OutInt, OutInt)) \
  X(GetWindowTitle, Text, (Int)) \
  X(GetWindowClass, Text, (Int)) \
  X(SetWindowState, Int, (Int, Int)) \
  X(Play, Int, (Text)) \
  X(FaqCapture, Int, (Int, Int, Int, Int, Int, Int, Int)) \
  X(FaqSend, Text, (Text, Int, Int, Int)) \
  X(Beep, Int, (Int, Int)) \
  X(FoobarClose, Int, (Int)) \
  X(FaqGetSize, Int, (Int)) \
  X(LoadPic, Int, (Text)) \
  X(FreePic, Int, (Text)) \
  X(GetScreenData, Int, (Int, Int, Int, Int)) \
  X(WheelUp, Int, ()) \
  X(WheelDown, Int, ()) \
  X(SetMouseDelay, Int, (Text, Int)) \
  X(SetKeypadDelay, Int, (Text, Int)) \
  X(SendString, Int, (Int, Text)) \
  X(GetPath, Text, ()) \
  X(SetDict, Int, (Int, Text)) \
  X(FindPic, Int, (Int, Int, Int, Int, Text, Text, Double, Int, OutInt, OutInt)) \
  X(FindPicEx, Text, (Int, Int, Int, Int, Text, Text, Double, Int)) \
  X(SetClientSize, Int, (Int, Int, Int)) \
  X(ReadInt, Int, (Int, Text, Int)) \
  X(ReadFloat, Double, (Int, Text)) \
  X(ReadDouble, Double, (Int, Text)) \
  X(FindInt, Text, (Int, Text, Int, Int, Int)) \
  X(FindFloat, Text, (Int, Text, Float, Float)) \
  X(FindDouble, Text, (Int, Text, Double, Double)) \
  X(FindString, Text, (Int, Text, Text, Int)) \
  X(GetModuleBaseAddr, Int, (Int, Text)) \
  X(MoveToEx, Int, (Int, Int, Int, Int)) \
  X(MatchPicName, Text, (Text)) \
  X(AddDict, Int, (Int, Text)) \
  X(WriteInt, Int, (Int, Text, Int, Int)) \
  X(WriteFloat, Int, (Int, Text, Float)) \
  X(WriteDouble, Int, (Int, Text, Double)) \
  X(WriteString, Int, (Int, Text, Int, Text)) \
  X(AsmAdd, Int, (Text)) \
  X(AsmClear, Int, ()) \
  X(AsmCall, Int, (Int, Int)) \
  X(FindMultiColor, Int, (Int, Int, Int, Int, Text, Text, Double, Int, OutInt, OutInt)) \
  X(FindMultiColorEx, Text, (Int, Int, Int, Int, Text, Text, Double, Int)) \
  X(AsmCode, Text, (Int)) \
  X(Assemble, Text, (Text, Int, Int)) \
  X(SetWindowTransparent, Int, (Int, Int)) \
  X(ReadData, Text, (Int, Text, Int)) \
  X(WriteData, Int, (Int, Text, Text)) \
  X(FindData, Text, (Int, Text, Text)) \
  X(SetPicPwd, Int, (Text)) \
  X(FindStrE, Text, (Int, Int, Int, Int, Text, Text, Double)) \
  X(FindColorE, Text, (Int, Int, Int, Int, Text, Double, Int)) \
  X(FindPicE, Text, (Int, Int, Int, Int, Text, Text, Double, Int)) \
  X(FindMultiColorE, Text, (Int, Int, Int, Int, Text, Text, Double, Int)) \
  X(SetExactOcr, Int, (Int)) \
  X(ReadString, Text, (Int, Text, Int, Int)) \
  X(FoobarTextPrintDir, Int, (Int, Int)) \
  X(OcrEx, Text, (Int, Int, Int, Int, Text, Double)) \
  X(SetDisplayInput, Int, (Text)) \
  X(GetTime, Int, ()) \
  X(GetScreenWidth, Int, ()) \
  X(GetScreenHeight, Int, ()) \
  X(BindWindowEx, Int, (Int, Text, Text, Text, Text, Int)) \
  X(GetDiskSerial, Text, ()) \
  X(ActiveInputMethod, Int, (Int, Text)) \
  X(CheckInputMethod, Int, (Int, Text)) \
  X(FindInputMethod, Int, (Text)) \
  X(GetCursorPos, Int, (OutInt, OutInt)) \
  X(BindWindow, Int, (Int, Text, Text, Text, Int)) \
  X(FindWindow, Int, (Text, Text)) \
  X(GetScreenDepth, Int, ()) \
  X(SetScreen, Int, (Int, Int, Int)) \
  X(ExitOs, Int, (Int)) \
  X(GetDir, Text, (Int)) \
  X(GetOsType, Int, ()) \
  X(FindWindowEx, Int, (Int, Text, Text)) \
  X(GetCursorShape, Text, ()) \
  X(DownCpu, Int, (Int)) \
  X(GetCursorSpot, Text, ()) \
  X(SendString2, Int, (Int, Text)) \
  X(FaqPost, Int, (Text, Int, Int, Int)) \
  X(FaqFetch, Text, ()) \
  X(FetchWord, Text, (Int, Int, Int, Int, Text, Text)) \
  X(CaptureJpg, Int, (Int, Int, Int, Int, Text, Int)) \
  X(FindStrWithFont, Int, (Int, Int, Int, Int, Text, Text, Double, Text, Int, Int, OutInt, OutInt)) \
  X(FindStrWithFontE, Text, (Int, Int, Int, Int, Text, Text, Double, Text, Int, Int)) \
  X(FindStrWithFontEx, Text, (Int, Int, Int, Int, Text, Text, Double, Text, Int, Int)) \
  X(GetDictInfo, Text, (Text, Text, Int, Int)) \
  X(SaveDict, Int, (Int, Text)) \
  X(GetWindowProcessId, Int, (Int)) \
  X(GetWindowProcessPath, Text, (Int)) \
  X(LockInput, Int, (Int)) \
  X(GetPicSize, Text, (Text)) \
  X(GetID, Int, ()) \
  X(CapturePng, Int, (Int, Int, Int, Int, Text)) \
  X(CaptureGif, Int, (Int, Int, Int, Int, Text, Int, Int)) \
  X(ImageToBmp, Int, (Text, Text)) \
  X(FindStrFast, Int, (Int, Int, Int, Int, Text, Text, Double, OutInt, OutInt)) \
  X(FindStrFastEx, Text, (Int, Int, Int, Int, Text, Text, Double)) \
  X(FindStrFastE, Text, (Int, Int, Int, Int, Text, Text, Double)) \
  X(EnableDisplayDebug, Int, (Int)) \
  X(CapturePre, Int, (Text)) \
  X(GetMachineCode, Text, ()) \
  X(SetClipboard, Int, (Text)) \
  X(GetClipboard, Text, ()) \
  X(GetNowDict, Int, ()) \
  X(Is64Bit, Int, ()) \
  X(GetColorNum, Int, (Int, Int, Int, Int, Text, Double)) \
  X(EnumWindowByProcess, Text, (Text, Text, Text, Int)) \
  X(GetDictCount, Int, (Int)) \
  X(GetLastError, Int, ()) \
  X(GetNetTime, Text, ()) \
  X(EnableGetColorByCapture, Int, (Int)) \
  X(CheckUAC, Int, ()) \
  X(SetUAC, Int, (Int)) \
  X(DisableFontSmooth, Int, ()) \
  X(CheckFontSmooth, Int, ()) \
  X(SetDisplayAcceler, Int, (Int)) \
  X(FindWindowByProcess, Int, (Text, Text, Text)) \
  X(FindWindowByProcessId, Int, (Int, Text, Text)) \
  X(ReadIni, Text, (Text, Text, Text)) \
  X(WriteIni, Int, (Text, Text, Text, Text)) \
  X(RunApp, Int, (Text, Int)) \
  X(delay, Int, (Int)) \
  X(FindWindowSuper, Int, (Text, Int, Int, Text, Int, Int)) \
  X(ExcludePos, Text, (Text, Int, Int, Int, Int, Int)) \
  X(FindNearestPos, Text, (Text, Int, Int, Int)) \
  X(SortPosDistance, Text, (Text, Int, Int, Int)) \
  X(FindPicMem, Int, (Int, Int, Int, Int, Text, Text, Double, Int, OutInt, OutInt)) \
  X(FindPicMemEx, Text, (Int, Int, Int, Int, Text, Text, Double, Int)) \
  X(FindPicMemE, Text, (Int, Int, Int, Int, Text, Text, Double, Int)) \
  X(AppendPicAddr, Text, (Text, Int, Int)) \
  X(Stop, Int, (Int)) \
  X(SetDictMem, Int, (Int, Int, Int)) \
  X(GetNetTimeSafe, Text, ()) \
  X(ForceUnBindWindow, Int, (Int)) \
  X(ReadIniPwd, Text, (Text, Text, Text, Text)) \
  X(WriteIniPwd, Int, (Text, Text, Text, Text, Text)) \
  X(ReadFile, Text, (Text)) \
  X(KeyDownChar, Int, (Text)) \
  X(KeyUpChar, Int, (Text)) \
  X(KeyPressChar, Int, (Text)) \
  X(KeyPressStr, Int, (Text, Int)) \
  X(EnableKeypadPatch, Int, (Int)) \
  X(EnableKeypadSync, Int, (Int, Int)) \
  X(EnableMouseSync, Int, (Int, Int)) \
  X(DmGuard, Int, (Int, Text)) \
  X(FaqCaptureFromFile, Int, (Int, Int, Int, Int, Text, Int)) \
  X(FindIntEx, Text, (Int, Text, Int, Int, Int, Int, Int, Int)) \
  X(FindFloatEx, Text, (Int, Text, Float, Float, Int, Int, Int)) \
  X(FindDoubleEx, Text, (Int, Text, Double, Double, Int, Int, Int)) \
  X(FindStringEx, Text, (Int, Text, Text, Int, Int, Int, Int)) \
  X(FindDataEx, Text, (Int, Text, Text, Int, Int, Int)) \
  X(EnableRealMouse, Int, (Int, Int, Int)) \
  X(EnableRealKeypad, Int, (Int)) \
  X(SendStringIme, Int, (Text)) \
  X(FoobarDrawLine, Int, (Int, Int, Int, Int, Int, Text, Int, Int)) \
  X(FindStrEx, Text, (Int, Int, Int, Int, Text, Text, Double)) \
  X(IsBind, Int, (Int)) \
  X(GetDmCount, Int, ()) \
  X(DisableScreenSave, Int, ()) \
  X(DisablePowerSave, Int, ()) \
  X(SetMemoryHwndAsProcessId, Int, (Int)) \
  X(FindShape, Int, (Int, Int, Int, Int, Text, Double, Int, OutInt, OutInt)) \
  X(FindShapeE, Text, (Int, Int, Int, Int, Text, Double, Int)) \
  X(FindShapeEx, Text, (Int, Int, Int, Int, Text, Double, Int)) \
  X(FindStrS, Text, (Int, Int, Int, Int, Text, Text, Double, OutInt, OutInt)) \
  X(FindStrExS, Text, (Int, Int, Int, Int, Text, Text, Double)) \
  X(FindStrFastS, Text, (Int, Int, Int, Int, Text, Text, Double, OutInt, OutInt)) \
  X(FindStrFastExS, Text, (Int, Int, Int, Int, Text, Text, Double)) \
  X(FindPicS, Text, (Int, Int, Int, Int, Text, Text, Double, Int, OutInt, OutInt)) \
  X(FindPicExS, Text, (Int, Int, Int, Int, Text, Text, Double, Int)) \
  X(ClearDict, Int, (Int)) \
  X(GetMachineCodeNoMac, Text, ()) \
  X(EnableFakeActive, Int, (Int)) \
  X(GetScreenDataBmp, Int, (Int, Int, Int, Int, OutInt, OutInt)) \
  X(EncodeFile, Int, (Text, Text)) \
  X(DecodeFile, Int, (Text, Text)) \
  X(GetCursorShapeEx, Text, (Int)) \
  X(FaqCancel, Int, ()) \
  X(IntToData, Text, (Int, Int)) \
  X(FloatToData, Text, (Float)) \
  X(DoubleToData, Text, (Double)) \
  X(StringToData, Text, (Text, Int)) \
  X(SetMemoryFindResultToFile, Int, (Text)) \
  X(EnableBind, Int, (Int)) \
  X(SetSimMode, Int, (Int)) \
  X(ReservedOperation, Int, (Int)) \
  X(SendPaste, Int, (Int)) \
  X(IsDisplayDead, Int, (Int, Int, Int, Int, Int)) \
  X(GetKeyState, Int, (Int)) \
  X(WaitKey, Int, (Int, Int)) \
  X(DeleteIni, Int, (Text, Text, Text)) \
  X(DeleteIniPwd, Int, (Text, Text, Text, Text)) \
  X(LockDisplay, Int, (Int)) \
  X(SelectDirectory, Text, ()) \
  X(SelectFile, Text, ()) \
  X(EnableIme, Int, (Int)) \
  X(EnableSpeedDx, Int, (Int)) \
  X(FoobarSetSave, Int, (Int, Text, Int, Text)) \
  X(DownloadFile, Int, (Text, Text, Int)) \
  X(EnumWindowSuper, Text, (Text, Int, Int, Text, Int, Int, Int)) \
  X(EnableKeypadMsg, Int, (Int)) \
  X(EnableMouseMsg, Int, (Int)) \
  X(FindMulColor, Int, (Int, Int, Int, Int, Text, Double)) \
  X(SetEnumWindowDelay, Int, (Int)) \
  X(GetDict, Text, (Int, Int)) \
  X(DeleteFile, Int, (Text)) \
  X(DeleteFolder, Int, (Text)) \
  X(GetBindWindow, Int, ()) \
  X(FoobarStartGif, Int, (Int, Int, Int, Text, Int, Int)) \
  X(FoobarStopGif, Int, (Int, Int, Int, Text)) \
  X(FreeProcessMemory, Int, (Int)) \
  X(GetCommandLine, Int, (Int)) \
  X(VirtualAllocEx, Int, (Int, Int, Int, Int)) \
  X(VirtualFreeEx, Int, (Int, Int)) \
  X(TerminateProcess, Int, (Int)) \
  X(GetNetTimeByIp, Text, (Text)) \
  X(EnumProcess, Text, (Text)) \
  X(GetProcessInfo, Text, (Text)) \
  X(FindColorBlock, Int, (Int, Int, Int, Int, Text, Int, Int, Int, Int, OutInt, OutInt)) \
  X(FindColorBlockEx, Int, (Int, Int, Int, Int, Text, Int, Int, Int, Int)) \
  X(Delays, Int, (Int, Int)) \
  X(EnumIniSection, Text, (Text)) \
  X(EnumIniSectionPwd, Text, (Text, Text)) \
  X(EnumIniKey, Text, (Text, Text)) \
  X(EnumIniKeyPwd, Text, (Text, Text, Text)) \
  X(InitCri, Int, ()) \
  X(EnterCri, Int, ()) \
  X(LeaveCri, Int, ())
// clang-format on

namespace kethra::bridge {

struct ForwardingOperation {
  std::string_view name;
  ResultKind result;
  std::vector<ArgType> params;  // in call order
};

// The list above as data, in the same order.
std::span<const ForwardingOperation> forwarding_operations();

// The name given to the unnamed slot of the table.
inline constexpr std::string_view kReservedOperationName = "ReservedOperation";

}  // namespace kethra::bridge
