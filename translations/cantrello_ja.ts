<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>1着</translation>
    </message>
    <message>
        <source>second</source>
        <translation>2着</translation>
    </message>
    <message>
        <source>third</source>
        <translation>3着</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>1番が%1、2番が%2、3番が%3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>賭け</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>勝利！！！</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>敗北！！！</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>レースを再スタートしました</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>発走</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>ゲーム(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新しいゲーム(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>サウンド(&amp;S)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>遊び方(&amp;P)…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>競馬場</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>1番は茶色の馬で騎手は赤紫、2番は茶色のぶちのある白い馬で騎手は紺色、3番は黒い馬で騎手は淡い黄色</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>レースを始めます。1レースにつき $10 かかります</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>%1番の着順</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>レース終了：1番は%1、2番は%2、3番は%3。所持金 %4。</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>サウンドオン</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>サウンドオフ</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>新しいゲーム。所持金 %1。</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>お金</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>所持金</translation>
    </message>
    <message>
        <source>$%1</source>
        <translation>$%1</translation>
    </message>
</context>
<context>
    <name>cantrello::RulesDialog</name>
    <message>
        <source>Press F2 To Start a New Game.</source>
        <translation>F2 キーで新しいゲームを始めます。</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>このゲームの目的は $1000 を稼ぐことです。馬がゴールする順番を予想して賭けます。</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation>1着を当てると $50、2着は $20、3着は $10 もらえます。参加費は1レース $10 です。所持金は $200 から始まります。</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>幸運を祈ります！！！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>遊び方</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>遊び方</translation>
    </message>
</context>
</TS>
