<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>Erster</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Zweiter</translation>
    </message>
    <message>
        <source>third</source>
        <translation>Dritter</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Pferd 1 %1, Pferd 2 %2, Pferd 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Wetten</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>Gewonnen!!!</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>Verloren!!!</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>Rennen neu gestartet</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Ton</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>Spiel&amp;anleitung …</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Rennbahn</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>Pferd 1 ist braun mit einem Reiter in Magenta, Pferd 2 weiß mit braunen Flecken und einem Reiter in Marineblau, Pferd 3 schwarz mit einem Reiter in Blassgelb</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Ein Rennen starten; jedes Rennen kostet $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Platz von Pferd %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Rennen vorbei: Pferd 1 wurde %1, Pferd 2 %2, Pferd 3 %3. Kasse %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Ton an</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Neues Spiel. Kasse %1.</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>Geld</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>Kasse</translation>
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
        <translation>Mit F2 beginnt ein neues Spiel.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>Ziel ist es, $1000 zu gewinnen. Sie wetten auf die Reihenfolge, in der die Pferde ins Ziel kommen.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Ein richtiger erster Platz bringt $50, der zweite $20, der dritte $10. Jedes Rennen kostet $10. Ihre Kasse beginnt mit $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>Viel Glück!!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Spielanleitung</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Spielanleitung</translation>
    </message>
</context>
</TS>
