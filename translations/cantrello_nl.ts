<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>eerste</translation>
    </message>
    <message>
        <source>second</source>
        <translation>tweede</translation>
    </message>
    <message>
        <source>third</source>
        <translation>derde</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Paard 1 %1, paard 2 %2, paard 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Weddenschappen</translation>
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
        <translation>Race opnieuw gestart</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spel</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nieuw spel</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Geluid</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hulp</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>&amp;Spelregels…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Renbaan</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>Paard 1 is bruin met een jockey in magenta, paard 2 wit met bruine vlekken en een jockey in marineblauw, paard 3 zwart met een jockey in lichtgeel</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Een race starten; elke race kost $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Plaats van paard %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Race voorbij: paard 1 werd %1, paard 2 %2, paard 3 %3. Saldo %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Geluid aan</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Geluid uit</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Nieuw spel. Saldo %1.</translation>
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
        <translation>Saldo</translation>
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
        <translation>Druk op F2 voor een nieuw spel.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>Het doel van het spel is $1000 te winnen. Je wedt op de volgorde waarin de paarden over de finish komen.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Een goed geraden eerste plaats levert $50 op, de tweede $20, de derde $10. Elke race kost $10. Je begint met $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>Veel succes!!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Spelregels</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Spelregels</translation>
    </message>
</context>
</TS>
