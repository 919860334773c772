<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>primo</translation>
    </message>
    <message>
        <source>second</source>
        <translation>secondo</translation>
    </message>
    <message>
        <source>third</source>
        <translation>terzo</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Cavallo 1 %1, cavallo 2 %2, cavallo 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Scommesse</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>Hai vinto!!!</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>Hai perso!!!</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>Corsa ripartita</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Via</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Partita</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuova partita</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Suono</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>&amp;Regole del gioco…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Pista</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>Il cavallo 1 è marrone con un fantino in magenta, il cavallo 2 bianco a macchie marroni con un fantino in blu marino, il cavallo 3 nero con un fantino in giallo chiaro</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Avvia una corsa; ogni corsa costa $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Posizione del cavallo %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Corsa terminata: il cavallo 1 è arrivato %1, il cavallo 2 %2, il cavallo 3 %3. Credito %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Suono attivato</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Suono disattivato</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Nuova partita. Credito %1.</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>Denaro</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>Credito</translation>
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
        <translation>Premi F2 per iniziare una nuova partita.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>Lo scopo del gioco è vincere $1000. Scommetti sull’ordine in cui i cavalli taglieranno il traguardo.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Se indovini il primo posto vinci $50, il secondo $20, il terzo $10. Ogni corsa costa $10. Il tuo credito iniziale è di $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>Buona fortuna!!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Regole del gioco</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Regole del gioco</translation>
    </message>
</context>
</TS>
