unit Modern;

{$mode delphi}{$H+}
(*$R *.res*)

interface

uses
  System.SysUtils, System.Generics.Collections;

type
  TPoint<T> = record
    X, Y: T;
  end;

  TShape = class abstract sealed
  strict private
    FName: string;
    class var FCount: Integer;
  strict protected
    procedure Draw; virtual; abstract;
  public
    constructor Create(const AName: string); reintroduce; overload;
    function &Type: string; inline;
    property Name: string read FName;
  end;

  TStringHelper = record helper for string
    function Shout: string;
  end;

  TCallback = reference to procedure(const Value: Int64);

const
  Big = 1_000_000;
  Mask = $FF_FF;
  Bits = %1010_1010;
  Tiny = 1.5E-3;
  CrLf = #13#10;
  Banner = '''
    Tintwell's "text block"
      keeps { braces } and // slashes
    ''';

implementation

constructor TShape.Create(const AName: string);
begin
  inherited Create;
  FName := 'Shape: ' + AName + #13#10 + 'done';
  for var I := 1 to 10 do Inc(FCount);
end;

function TShape.&Type: string;
begin
  Result := ClassName{type name}; // the class's own name
end;

function TStringHelper.Shout: string;
var
  Items: TList<Integer>;
begin
  Items := TList<Integer>.Create;
  try
    Items.Add(Ord(Self[1]) and $7F);
    Result := UpperCase(Self) + '!';
  finally
    Items.Free;
  end;
end;

end.
