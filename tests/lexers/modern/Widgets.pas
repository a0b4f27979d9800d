unit Widgets;

{$R *.res}

interface

uses
  Winapi.Windows, Winapi.Messages, System.Classes;

type
  TNameEvent = reference to procedure(const Name: string; Index: Integer);

  TWidget = class(TComponent)
  strict private
    FName: string;
    FItems: TStrings;
    FTag: Integer;
    function GetItem(Index: Integer): string;
    procedure SetItem(Index: Integer; const Value: string);
    procedure WMPaint(var Message: TWMPaint); message WM_PAINT;
  protected
    procedure Draw; overload; virtual; abstract;
    procedure Draw(const Name: string); overload; virtual;
  public
    property Name: string read FName write FName;
    property Items[Index: Integer]: string read GetItem write SetItem; default;
    property Tag: Integer index 1 read FTag write FTag stored False default 0;
  end;

  TWidgetHelper = class helper for TWidget
    function Describe: string; inline;
  end;

function MessageBeep(uType: Cardinal): BOOL; stdcall;
  external 'user32.dll' name 'MessageBeep';

implementation

procedure TWidget.WMPaint(var Message: TWMPaint);
begin
  Message.Result := 0; // painted
end;

procedure Log(const Name: string; Index: Integer);
begin
  Write(Name, Index);
  Read(Index);
end;

function TWidgetHelper.Describe: string;
var
  Index: Integer;
  Stream: TStream;
begin
  Result := Name + ': ' + Default(string);
  for Index := 0 to Items.Count - 1 do
    Result := Result + Items[Index];
  Stream := TMemoryStream.Create;
  try
    Stream.Write(Result[1], Length(Result));
    Stream.Position := 0;
    Stream.Read(Result[1], Length(Result));
  finally
    Stream.Free;
  end;
end;

end.
